// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Pictures of the tests' own making for the eleven picture files, so that what the menu puts
// on the screen can be told apart pixel by pixel, and helpers that read the screen back.
#pragma once

#include <cstdint>
#include <string>

#include "platform/winapi/gdi.h"

// Writes grp/ with the eleven pictures into `folder` (created if needed).
void WriteMenuPictures(const std::string& folder);

// Colours of the pictures, 8 bits a channel.
struct Rgb {
    std::uint8_t r, g, b;
};
// The background: a gradient, white in the block x < 200, y >= 400.
Rgb BackgroundColour(int x, int y);
// The panel: one colour, with a black (see-through) square at (100..109, 240..249).
Rgb PanelColour(int x, int y);
// Each caption frame is filled with its own colour.
Rgb CaptionColour(int frame);

// The display's 16-bit value of a colour.
std::uint16_t Pixel(Rgb colour);
std::uint16_t Pixel(COLORREF colour);
// A 5-6-5 pixel with each channel scaled by level/256, rounded down.
std::uint16_t Scaled(std::uint16_t pixel, int level);

// The pixel at (x, y) of the visible surface.
std::uint16_t ScreenAt(int x, int y);
// The text at (x, y) in `colour`, read cell by cell in the game's fixed font: each 8 x 15
// cell whose pixels of that colour form a glyph gives its character, an empty cell a space, any
// other pattern '?'. Trailing spaces are dropped.
std::string ScreenText(int x, int y, int cells, COLORREF colour);
// Blanks the top rows of the visible surface, where the key test writes.
void ClearKeyTestLine();
// The caption frame shown at (x, y) (a pixel inside a caption), or -1 when none matches.
int CaptionFrameAt(int x, int y);
