// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The menu captions' lettering: a 5 x 7 capital font of the game's own, drawn with soft
// edges at any scale and spaced by each glyph's own width.
#pragma once

#include <string>

#include "image.h"

namespace gen {

struct TextStyle {
    double cellWidth = 1.8;   // pixels per font column
    double cellHeight = 2.0;  // pixels per font row
    double gap = 2.0;         // pixels between glyphs
    double spaceWidth = 6.0;
};

// Width in pixels of the text in this style.
double TextWidth(const std::string& text, const TextStyle& style);

// Draws text with its top-left corner at (x, y). color(index) gives the colour of the
// character at that index, so parts of a caption can differ. Pixels are blended over what is
// in the picture by coverage.
template <typename ColorOf>
void DrawText(Image& image, double x, double y, const std::string& text, const TextStyle& style,
              ColorOf color);

// Coverage of one character cell at (px, py) relative to the glyph's top-left, 0..1.
double GlyphCoverage(char c, double px, double py, const TextStyle& style);
// The first and last used column of a glyph (0..4); spaces give an empty range.
void GlyphColumns(char c, int& first, int& last);

template <typename ColorOf>
void DrawText(Image& image, double x, double y, const std::string& text, const TextStyle& style,
              ColorOf color) {
    double pen = x;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        int first, last;
        GlyphColumns(c, first, last);
        if (last < first) {
            pen += style.spaceWidth;
            continue;
        }
        double glyphWidth = (last - first + 1) * style.cellWidth;
        double left = pen - first * style.cellWidth;
        int x0 = static_cast<int>(pen) - 1, x1 = static_cast<int>(pen + glyphWidth) + 1;
        int y0 = static_cast<int>(y) - 1, y1 = static_cast<int>(y + 7 * style.cellHeight) + 1;
        Color ink = color(i);
        for (int py = y0; py <= y1; ++py)
            for (int px = x0; px <= x1; ++px) {
                if (!image.Contains(px, py)) continue;
                double a = GlyphCoverage(c, px - left, py - y, style);
                if (a <= 0.0) continue;
                Pixel& p = image.At(px, py);
                Color under{static_cast<double>(p.r), static_cast<double>(p.g),
                            static_cast<double>(p.b)};
                p = ToVisible(Mix(under, ink, a));
            }
        pen += glyphWidth + style.gap;
    }
}

}  // namespace gen
