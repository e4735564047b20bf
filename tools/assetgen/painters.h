// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The painters of the game's pictures. Each returns a whole bitmap laid out as its sprite
// sheet: frames of a fixed size, row by row.
#pragma once

#include "image.h"

namespace gen {

struct SheetLayout {
    const char* file;  // name under grp/
    int frameWidth, frameHeight, framesPerRow, frameCount;
};

inline constexpr SheetLayout kBigRockLayout{"Astbig.gfb", 90, 89, 7, 30};
inline constexpr SheetLayout kMidRockLayout{"AstMid.gfb", 60, 57, 10, 30};
inline constexpr SheetLayout kSmallRockLayout{"AstSm.gfb", 30, 28, 21, 30};
inline constexpr SheetLayout kShotLayout{"Shoot.gfb", 4, 4, 1, 1};
inline constexpr SheetLayout kShipLayout{"Player.gfb", 50, 50, 12, 32};
inline constexpr SheetLayout kThrustShipLayout{"PlayerThrust.gfb", 50, 50, 12, 32};
inline constexpr SheetLayout kBigExplosionLayout{"ExpBig.gfb", 100, 86, 6, 50};
inline constexpr SheetLayout kSmallExplosionLayout{"ExpSm.gfb", 40, 35, 16, 52};
inline constexpr SheetLayout kMenuFrameLayout{"MenuFrm.gfb", 212, 252, 1, 1};
inline constexpr SheetLayout kMenuTextLayout{"MenuTxt.gfb", 153, 26, 4, 20};

Image PaintBackground();                      // 640 x 480 deep space
Image PaintRocks(const SheetLayout& layout);  // one of the three rock sizes
Image PaintShip(bool thrust);                 // 32 headings, with or without flame
Image PaintShot();
Image PaintExplosion(const SheetLayout& layout);
Image PaintMenuFrame();
Image PaintMenuCaptions();

// The ship's lit colour at (u, v) in its own units (v from the tail to the nose, u across) for
// a heading in 32nds of a turn; false where the point is not on the ship.
bool ShadeShip(double u, double v, double heading, Color& lit);

// Supersampled coverage helper: calls inside(x, y) on an n x n grid within the pixel and
// returns the covered fraction.
template <typename F>
double Coverage(int px, int py, int n, F inside) {
    int hits = 0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            if (inside(px + (i + 0.5) / n, py + (j + 0.5) / n)) ++hits;
    return static_cast<double>(hits) / (n * n);
}

}  // namespace gen
