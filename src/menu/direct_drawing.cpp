// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The menu draws on the visible surface with the same sprite and text routines that compose
// a frame, aimed at the primary surface instead of the frame surface.
#include "menu/direct_drawing.h"

#include "graphics/display.h"
#include "graphics/screen_text.h"
#include "graphics/sprite_drawing.h"

void DrawSpriteDirect(const SpriteInstance& sprite) {
    DrawSpriteOn(PrimarySurface, &sprite);
}

void WaitVerticalBlank() {
    IDirectDraw2* device = GetDirectDraw();
    // The result is not looked at: a missed wait only draws a little early.
    if (device != nullptr) device->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr);
}

std::int32_t DrawTextDirect(std::int32_t x, std::int32_t y, const char* text, COLORREF colour) {
    return DrawTextOnSurface(PrimarySurface, x, y, text, colour);
}
