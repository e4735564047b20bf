// The built-in fixed-width font: 8 x 15 cells, one glyph for every printable ASCII character.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 15;

// Fifteen rows of the character's cell, bit 7 the leftmost column. Characters outside the
// printable range show a hollow box.
const std::uint8_t* GlyphRows(char character);

}  // namespace platform
