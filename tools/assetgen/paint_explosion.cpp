// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "det_math.h"
#include "painters.h"

namespace gen {

namespace {

// Fire colours by heat: white core, yellow, orange, red, then the dark red of cooling gas.
Color FireColor(double heat) {
    struct Stop {
        double heat;
        Color color;
    };
    static const Stop stops[] = {
        {0.00, {70, 18, 12}},   {0.20, {150, 30, 14}},   {0.40, {230, 90, 20}},
        {0.60, {255, 170, 40}}, {0.80, {255, 230, 120}}, {1.00, {255, 255, 235}},
    };
    if (heat <= 0.0) return stops[0].color;
    for (int i = 1; i < 6; ++i)
        if (heat <= stops[i].heat)
            return Mix(stops[i - 1].color, stops[i].color,
                       (heat - stops[i - 1].heat) / (stops[i].heat - stops[i - 1].heat));
    return stops[5].color;
}

struct Spark {
    double angle, speed, size;
};

Image PaintExplosionFrame(int width, int height, int index, int count, uint32_t seed,
                          const std::vector<Spark>& sparks) {
    Image frame(width, height);
    if (index == count - 1) return frame;  // the last frame: gone
    const double t = static_cast<double>(index) / (count - 1);
    const double cx = width / 2.0, cy = height / 2.0;
    const double maxRadius = (width < height ? width : height) / 2.0 - 1.0;
    // The ball grows fast, then slows; the smoke keeps spreading a little.
    const double radius = maxRadius * (0.25 + 0.62 * (1.0 - Exp(-t * 6.0)) + 0.08 * t);
    // The fire cools from white through yellow, orange and red in the first half; the smoke
    // then takes over, thins into wisps and is gone by the last frame.
    const double heatLeft = 1.0 - SmoothStep(0.0, 0.6, t);
    const double fade = 1.0 - SmoothStep(0.5, 1.0, t);
    const double wisp = 0.35 + 0.55 * t;
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
            double dx = px + 0.5 - cx, dy = py + 0.5 - cy;
            double d = Sqrt(dx * dx + dy * dy) / radius;
            // Billows scale with the ball so they seem to swell outwards.
            double nx = dx / radius * 2.2, ny = dy / radius * 2.2;
            double billow = Fbm3(nx, ny, t * 2.5, seed, 4);
            double density = 1.0 - d + billow * wisp;
            double threshold = 0.06 + 0.85 * SmoothStep(0.45, 1.0, t);
            if (density < threshold) continue;
            double core = Clamp(density * 1.3, 0.0, 1.0);
            double heat = heatLeft * (0.45 + 0.7 * core) + billow * 0.2 * heatLeft;
            Color fire = FireColor(heat);
            double smokeShade = 0.6 + 0.4 * Clamp(billow + 0.5, 0.0, 1.0);
            Color smoke = Color{92, 84, 78} * smokeShade;
            double smokeMix = SmoothStep(0.3, 0.65, t + (1.0 - core) * 0.3);
            Color c = Mix(fire, smoke, smokeMix);
            double edge = SmoothStep(threshold, threshold + 0.15, density);
            c = c * (0.5 + 0.5 * edge) * (0.45 + 0.55 * fade);
            frame.At(px, py) = ToVisible(c);
        }
    // Sparks fly out in the first part and burn out.
    if (t < 0.45) {
        for (const Spark& s : sparks) {
            double dist = maxRadius * (0.2 + s.speed * t * 2.2);
            if (dist > maxRadius) continue;
            double bright = 1.0 - t / 0.45;
            for (int k = 0; k < 3; ++k) {  // a short trail
                double dd = dist - k * 1.2;
                int x = static_cast<int>(Floor(cx + Cos(s.angle) * dd));
                int y = static_cast<int>(Floor(cy + Sin(s.angle) * dd));
                if (!frame.Contains(x, y)) continue;
                Color c = FireColor(0.6 + 0.4 * bright - k * 0.2) * (1.0 - k * 0.25);
                frame.At(x, y) = ToVisible(c);
            }
        }
    }
    return frame;
}

}  // namespace

Image PaintExplosion(const SheetLayout& layout) {
    const bool big = layout.frameWidth >= 100;
    const uint32_t seed = big ? 0xB16Bu : 0x5A11u;
    std::vector<Spark> sparks;
    Rng rng(seed);
    for (int i = 0; i < (big ? 22 : 9); ++i)
        sparks.push_back({rng.Unit() * kTwoPi, 0.5 + rng.Unit(), 1.0});
    SheetBuilder sheet(layout.frameWidth, layout.frameHeight, layout.framesPerRow,
                       layout.frameCount);
    for (int f = 0; f < layout.frameCount; ++f)
        sheet.SetFrame(f, PaintExplosionFrame(layout.frameWidth, layout.frameHeight, f,
                                              layout.frameCount, seed, sparks));
    return sheet.Picture();
}

}  // namespace gen
