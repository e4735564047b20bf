// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Putting one sprite instance on a surface: clipped to the screen, colour keyed.
#pragma once

#include "graphics/sprite_sheets.h"

// Draws the instance's current frame on the frame surface at its position.
void DrawSprite(const SpriteInstance* instance);
// The same onto any 640x480 surface (the menu draws onto the visible surface).
void DrawSpriteOn(IDirectDrawSurface* target, const SpriteInstance* instance);
