// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "det_math.h"
#include "painters.h"

namespace gen {

namespace {

// Adds light to a pixel of the float canvas.
struct Canvas {
    int w, h;
    std::vector<Color> px;
    Canvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width * height)) {}
    void Add(int x, int y, Color c) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        Color& p = px[static_cast<size_t>(y * w + x)];
        p = p + c;
    }
};

// A star: a soft round core, and for the brightest ones four faint diffraction spikes.
void Star(Canvas& canvas, double cx, double cy, double brightness, Color tint, bool spikes) {
    int x0 = static_cast<int>(Floor(cx)), y0 = static_cast<int>(Floor(cy));
    int reach = spikes ? 7 : 2;
    for (int y = y0 - reach; y <= y0 + reach; ++y)
        for (int x = x0 - reach; x <= x0 + reach; ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            double d2 = dx * dx + dy * dy;
            double core = Exp(-d2 * 2.2);
            double spike = 0.0;
            if (spikes) {
                double ax = Abs(dx), ay = Abs(dy);
                if (ay < 0.8) spike += 0.35 * Exp(-ax * 0.55) * (1.0 - ay / 0.8);
                if (ax < 0.8) spike += 0.35 * Exp(-ay * 0.55) * (1.0 - ax / 0.8);
            }
            canvas.Add(x, y, tint * (brightness * (core + spike)));
        }
}

}  // namespace

Image PaintBackground() {
    const int w = 640, h = 480;
    Canvas canvas(w, h);
    // The sky: a deep blue-black gradient and a faint nebula of two colours drifting across
    // the upper left and lower right, shaped by warped fractal noise.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double u = x / 160.0, v = y / 160.0;
            double warp = Fbm2(u * 0.7, v * 0.7, 91u, 3);
            double n1 = Fbm2(u + warp * 1.2, v - warp, 17u, 5);
            double n2 = Fbm2(u * 1.3 - warp, v * 1.3 + 4.0, 29u, 5);
            double band1 =
                Exp(-((x - 200.0) * (x - 200.0) / 52000.0 + (y - 150.0) * (y - 150.0) / 26000.0));
            double band2 =
                Exp(-((x - 470.0) * (x - 470.0) / 40000.0 + (y - 360.0) * (y - 360.0) / 30000.0));
            double a = SmoothStep(-0.15, 0.5, n1) * band1;
            double b = SmoothStep(-0.2, 0.45, n2) * band2;
            double dust = SmoothStep(0.1, 0.6, Fbm2(u * 3.0, v * 3.0, 53u, 3)) * 0.4;
            Color sky{2.0, 3.0, 10.0 + 6.0 * y / h};
            Color violet{58.0, 18.0, 76.0};
            Color teal{10.0, 50.0, 70.0};
            Color c = sky + violet * (a * (0.75 + dust)) + teal * (b * (0.8 + dust));
            canvas.px[static_cast<size_t>(y * w + x)] = c;
        }
    // Stars: many faint ones, fewer medium, a handful of bright ones with spikes; their
    // colours run from warm to cool white. Stars gather a little in the nebulae.
    Rng rng(0x57A125u);
    const Color tints[] = {
        {255, 235, 210}, {255, 255, 255}, {210, 225, 255}, {190, 210, 255}, {255, 215, 180}};
    for (int i = 0; i < 1400; ++i) {
        double x = rng.Unit() * w, y = rng.Unit() * h;
        double r = rng.Unit();
        Color tint = tints[rng.Below(5)];
        double brightness = 0.05 + 0.18 * r * r;
        Star(canvas, x, y, brightness, tint, false);
    }
    for (int i = 0; i < 140; ++i) {
        double x = rng.Unit() * w, y = rng.Unit() * h;
        Color tint = tints[rng.Below(5)];
        Star(canvas, x, y, 0.35 + 0.4 * rng.Unit(), tint, false);
    }
    for (int i = 0; i < 9; ++i) {
        double x = 20 + rng.Unit() * (w - 40), y = 20 + rng.Unit() * (h - 40);
        Color tint = tints[rng.Below(5)];
        Star(canvas, x, y, 0.9 + 0.3 * rng.Unit(), tint, true);
    }
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.At(x, y) = ToPixel(canvas.px[static_cast<size_t>(y * w + x)]);
    return image;
}

}  // namespace gen
