// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The game's picture as every layer sees it: the game asks the display for this mode, composes
// every frame at this size, and every host shows frames of this size, 16 bits a pixel in one of
// two layouts.
#pragma once

// 16-bit pixel layouts: red, green, blue from the top bit down, 5-6-5 or 5-5-5 (top bit unused).
enum class PixelLayout { Rgb565, Rgb555 };
