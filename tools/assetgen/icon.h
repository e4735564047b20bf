// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The game's icon: the ship climbing to the upper right over a disc of deep space, painted at
// any size with a real alpha channel, for the desktop's icon theme and the game's window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "file_writers.h"

namespace gen {

struct IconImage {
    int size = 0;
    std::vector<uint8_t> rgba;  // size * size pixels, rows top down, straight alpha
};

IconImage PaintIcon(int size);

// An 8-bit RGBA PNG (deflate in stored blocks: the icons are small and the code stays short).
Bytes EncodePng(const IconImage& icon);

// C++ source text: the icon's pixels as 32-bit ARGB words, row by row, for the window icon
// compiled into the game.
std::string EncodeIconSource(const IconImage& icon);

}  // namespace gen
