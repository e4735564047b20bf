// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The game's picture as every layer sees it: the game asks the display for this mode, composes
// every frame at this size, and every host shows frames of this size, 16 bits a pixel in one of
// two layouts.
#pragma once

// The frame's size in pixels: the display mode the game sets, the screen the look-alikes report,
// every surface of the display, every frame a host shows, and the play field the game's
// objects wrap around.
inline constexpr int kFrameWidth = 640;
inline constexpr int kFrameHeight = 480;

// 16-bit pixel layouts: red, green, blue from the top bit down, 5-6-5 or 5-5-5 (top bit unused).
enum class PixelLayout { Rgb565, Rgb555 };
