// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The built-in font: 8 x 15 cells, one glyph for every printable ASCII character. Like a classic
// system font it is not quite fixed-width: the thin marks that volume bars are built from ('.'
// and '|') take a narrow cell, so a twenty-place bar fits on the menu panel.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 15;

// Fifteen rows of the character's cell, bit 7 the leftmost column. Characters outside the
// printable range show a hollow box.
const std::uint8_t* GlyphRows(char character);

// How far the pen moves after drawing `character`: kGlyphWidth for most, less for thin marks.
int GlyphAdvance(char character);

}  // namespace platform
