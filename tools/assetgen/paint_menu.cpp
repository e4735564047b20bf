// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include <string>

#include "det_math.h"
#include "font.h"
#include "painters.h"

namespace gen {

namespace {

Color Steel(double t) {
    return Mix({70, 80, 102}, {200, 210, 228}, Clamp(t, 0.0, 1.0));
}

void Blend(Image& image, int x, int y, Color c, double a) {
    if (!image.Contains(x, y) || a <= 0.0) return;
    Pixel& p = image.At(x, y);
    Color under{static_cast<double>(p.r), static_cast<double>(p.g), static_cast<double>(p.b)};
    p = ToVisible(Mix(under, c, Clamp(a, 0.0, 1.0)));
}

// Rounded-rectangle coverage test for bars and the panel's inset line.
bool InRoundedRect(double x, double y, double left, double top, double right, double bottom,
                   double radius) {
    if (x < left || x > right || y < top || y > bottom) return false;
    double cx = Clamp(x, left + radius, right - radius);
    double cy = Clamp(y, top + radius, bottom - radius);
    double dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= radius * radius;
}

}  // namespace

// The menu draws this panel and then its captions over it, 30 pixels in from the panel's
// left and top edges; redrawing the panel must wipe the previous highlight, so every pixel of
// it is opaque.
Image PaintMenuFrame() {
    const int w = kMenuFrameLayout.frameWidth, h = kMenuFrameLayout.frameHeight;
    Image panel(w, h);
    const int border = 7;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color c;
            int edge = x < y ? x : y;
            int farEdge = (w - 1 - x) < (h - 1 - y) ? (w - 1 - x) : (h - 1 - y);
            int inset = edge < farEdge ? edge : farEdge;
            if (inset < border) {
                // Bevelled steel: light on the top and left faces, dark on the others, with
                // a thin dark groove in the middle of the rim.
                bool lightFace = edge <= farEdge;
                double t = lightFace ? 0.85 - inset * 0.06 : 0.35 - inset * 0.03;
                if (inset == 0) t = lightFace ? 0.6 : 0.1;
                c = Steel(t + 0.05 * Fbm2(x / 3.0, y / 3.0, 5u, 2));
                if (inset == 3) c = c * 0.55;
            } else {
                // The face: deep blue, brighter towards the top, with faint horizontal lines.
                double v = static_cast<double>(y) / h;
                c = Mix({30, 40, 72}, {12, 16, 34}, v);
                if (y % 3 == 0) c = c * 0.88;
                c = c + Color{4, 6, 10} * Fbm2(x / 20.0, y / 20.0, 8u, 3);
                if (inset == border) c = {8, 10, 18};  // inner shadow line
            }
            panel.At(x, y) = ToVisible(c);
        }
    // A thin cyan line inside the rim, rounded at the corners.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto ring = [&](double sx, double sy) {
                return InRoundedRect(sx, sy, 11, 11, w - 11, h - 11, 6) &&
                       !InRoundedRect(sx, sy, 12.2, 12.2, w - 12.2, h - 12.2, 5);
            };
            double a = Coverage(x, y, 4, ring);
            Blend(panel, x, y, {70, 180, 230}, a * 0.7);
        }
    // Rivets in the corners of the rim.
    for (auto [rx, ry] : {std::pair{3.5, 3.5}, {w - 3.5, 3.5}, {3.5, h - 3.5}, {w - 3.5, h - 3.5}})
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                int px = static_cast<int>(rx) - 4 + x, py = static_cast<int>(ry) - 4 + y;
                double dx = px + 0.5 - rx, dy = py + 0.5 - ry;
                double d = Sqrt(dx * dx + dy * dy);
                if (d < 2.4) Blend(panel, px, py, Steel(0.9 - (dx + dy) * 0.15), 1.0);
            }
    // The game's name, engraved small under the caption column.
    TextStyle small{1.0, 1.0, 1.0, 4.0};
    const std::string name = "BRAKMOOR";
    double tw = TextWidth(name, small);
    double tx = (w - tw) / 2.0, ty = h - 26.0;
    DrawText(panel, tx + 1, ty + 1, name, small, [](size_t) { return Color{6, 8, 16}; });
    DrawText(panel, tx, ty, name, small, [](size_t) { return Color{90, 120, 170}; });
    return panel;
}

Image PaintMenuCaptions() {
    const SheetLayout& L = kMenuTextLayout;
    struct Item {
        const char* text;
        bool heading;  // a title, not a choice
    };
    // Frames 2i and 2i + 1 show item i plain and highlighted; the settings page's items
    // follow those of the main page from frame 12 on.
    const Item items[] = {
        {"MAIN MENU", true},       {"RESUME", false},          {"P  PAUSE", false},
        {"F1  SCREENSHOT", false}, {"SETTINGS", false},        {"QUIT", false},
        {"KEY TEST", false},       {"I / O  CD TRACK", false}, {"SOUND OPTIONS", false},
        {"BACK", false},
    };
    static_assert(std::size(items) * 2 == 20);
    const TextStyle style;
    const Color plainInk{176, 192, 220}, keyInk{236, 184, 80}, headingInk{244, 206, 96};
    const Color brightInk{255, 255, 246}, shadowInk{8, 10, 20};
    SheetBuilder sheet(L.frameWidth, L.frameHeight, L.framesPerRow, L.frameCount);
    for (size_t i = 0; i < std::size(items); ++i) {
        const std::string text = items[i].text;
        // "KEY  ACTION" captions show the key in its own colour.
        size_t split = text.find("  ");
        for (int highlighted = 0; highlighted < 2; ++highlighted) {
            Image frame(L.frameWidth, L.frameHeight);
            if (highlighted) {
                // A glowing bar behind the chosen item.
                for (int y = 0; y < L.frameHeight; ++y)
                    for (int x = 0; x < L.frameWidth; ++x) {
                        auto bar = [&](double sx, double sy) {
                            return InRoundedRect(sx, sy, 0.5, 1.5, L.frameWidth - 0.5,
                                                 L.frameHeight - 1.5, 5.0);
                        };
                        double a = Coverage(x, y, 4, bar);
                        if (a < 0.5) continue;
                        double v = (y - 1.5) / (L.frameHeight - 3.0);
                        Color c = Mix({60, 170, 215}, {20, 78, 130}, v);
                        if (y == 2) c = {150, 220, 245};
                        frame.At(x, y) = ToVisible(c);
                    }
            }
            const double textWidth = TextWidth(text, style);
            const double x = items[i].heading ? (L.frameWidth - textWidth) / 2.0 : 8.0;
            const double y = (L.frameHeight - 7 * style.cellHeight) / 2.0;
            auto ink = [&](size_t index) {
                if (highlighted) return brightInk;
                if (items[i].heading) return headingInk;
                if (split != std::string::npos && index < split) return keyInk;
                return plainInk;
            };
            // The shadow first: one pixel down and right, dark but not black.
            DrawText(frame, x + 1, y + 1, text, style, [&](size_t) { return shadowInk; });
            DrawText(frame, x, y, text, style, ink);
            if (items[i].heading && !highlighted) {
                // A rule under the heading.
                for (int px = static_cast<int>(x); px < static_cast<int>(x + textWidth); ++px)
                    frame.At(px, L.frameHeight - 3) = ToVisible({150, 120, 50});
            }
            sheet.SetFrame(static_cast<int>(i * 2 + highlighted), frame);
        }
    }
    return sheet.Picture();
}

}  // namespace gen
