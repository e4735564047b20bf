// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Drawing straight onto the visible surface, for the menu and the options page: nothing is
// composed on the frame and nothing is flipped while they are open.
#pragma once

#include <cstdint>

#include "graphics/sprite_sheets.h"
#include "platform/winapi/gdi.h"

// The current frame of `sprite` at its position, clipped to the screen, with the colour key,
// onto the visible surface.
void DrawSpriteDirect(const SpriteInstance& sprite);
// Returns at the start of the next vertical blank.
void WaitVerticalBlank();
// Text at (x, y) in `colour` (0x00BBGGRR) with a transparent background on the visible
// surface. Returns 0, or the failure of taking the surface's device context (nothing drawn).
std::int32_t DrawTextDirect(std::int32_t x, std::int32_t y, const char* text, COLORREF colour);
