// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/sdl/pixel_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// One source pixel in a given layout, with the 16-bit and 32-bit values CopyRowAs565 and
// CopyRowAs8888 must turn it into.
struct PixelCase {
    const char* what;
    PixelLayout layout;
    std::uint16_t pixel;
    std::uint16_t as565;
    std::uint32_t as8888;
};

// The expected values widen each channel by repeating its top bits: 5-6-5 middle grey 0x8410 has
// red 16, green 32 and blue 16, so red becomes (16<<3)|(16>>2) = 0x84 and green (32<<2)|(32>>4) =
// 0x82, giving 0x848284. For 5-5-5 grey 0x4210 the 5-bit green 16 becomes (16<<1)|(16>>4) = 33, so
// its 5-6-5 value is 0x8430.
const PixelCase kPixels[] = {
    {"black 5-6-5", PixelLayout::Rgb565, 0x0000, 0x0000, 0x000000},
    {"white 5-6-5", PixelLayout::Rgb565, 0xFFFF, 0xFFFF, 0xFFFFFF},
    {"red 5-6-5", PixelLayout::Rgb565, 0xF800, 0xF800, 0xFF0000},
    {"green 5-6-5", PixelLayout::Rgb565, 0x07E0, 0x07E0, 0x00FF00},
    {"blue 5-6-5", PixelLayout::Rgb565, 0x001F, 0x001F, 0x0000FF},
    {"middle grey 5-6-5", PixelLayout::Rgb565, 0x8410, 0x8410, 0x848284},
    {"darkest blue 5-6-5", PixelLayout::Rgb565, 0x0001, 0x0001, 0x000008},
    {"black 5-5-5", PixelLayout::Rgb555, 0x0000, 0x0000, 0x000000},
    {"white 5-5-5", PixelLayout::Rgb555, 0x7FFF, 0xFFFF, 0xFFFFFF},
    {"red 5-5-5", PixelLayout::Rgb555, 0x7C00, 0xF800, 0xFF0000},
    {"green 5-5-5", PixelLayout::Rgb555, 0x03E0, 0x07E0, 0x00FF00},
    {"blue 5-5-5", PixelLayout::Rgb555, 0x001F, 0x001F, 0x0000FF},
    {"middle grey 5-5-5", PixelLayout::Rgb555, 0x4210, 0x8430, 0x848484},
    {"unused top bit of 5-5-5 ignored", PixelLayout::Rgb555, 0x8000, 0x0000, 0x000000},
};

TEST(PixelRows, EachPixelKeepsItsColourInBothTextureFormats) {
    for (const PixelCase& c : kPixels) {
        // Start from patterns that none of the expected values share, so a pixel the copy never
        // writes fails the check.
        std::uint16_t narrow = 0x5555;
        std::uint32_t wide = 0x55555555;
        host::CopyRowAs565(&c.pixel, &narrow, 1, c.layout);
        host::CopyRowAs8888(&c.pixel, &wide, 1, c.layout);
        EXPECT_EQ(narrow, c.as565) << c.what;
        EXPECT_EQ(wide, c.as8888) << c.what;
    }
}

TEST(PixelRows, AWholeRowIsWrittenAndNothingPastIt) {
    for (PixelLayout layout : {PixelLayout::Rgb565, PixelLayout::Rgb555}) {
        std::vector<std::uint16_t> row(640);
        // x * 97 tops out at 61983 for x = 639, so the cast never wraps and neighbouring pixels
        // differ in many bits.
        for (std::size_t x = 0; x < row.size(); ++x) row[x] = static_cast<std::uint16_t>(x * 97);
        // One slot more than the 640 pixels copied; the sentinel in the last slot must come
        // through untouched.
        std::vector<std::uint16_t> narrow(641, 0xABCD);
        std::vector<std::uint32_t> wide(641, 0xABCDEF01);
        host::CopyRowAs565(row.data(), narrow.data(), 640, layout);
        host::CopyRowAs8888(row.data(), wide.data(), 640, layout);
        // A whole-row copy must agree pixel by pixel with single-pixel copies, which the first
        // test ties to fixed values.
        for (std::size_t x = 0; x < row.size(); ++x) {
            std::uint16_t one565 = 0;
            std::uint32_t one8888 = 0;
            host::CopyRowAs565(&row[x], &one565, 1, layout);
            host::CopyRowAs8888(&row[x], &one8888, 1, layout);
            ASSERT_EQ(narrow[x], one565) << "pixel " << x;
            ASSERT_EQ(wide[x], one8888) << "pixel " << x;
        }
        EXPECT_EQ(narrow[640], 0xABCD);
        EXPECT_EQ(wide[640], 0xABCDEF01u);
    }
}

}  // namespace
