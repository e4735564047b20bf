// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "util/bmp_encoding.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using util::ByteVector;

// A picture one pixel wide and two high: each row is padded from three bytes to four, and the
// bottom row comes first.
const util::BmpRowFiller kTwoRows = [](std::uint32_t y, std::uint8_t* bgr) {
    bgr[0] = static_cast<std::uint8_t>(1 + 3 * y);
    bgr[1] = static_cast<std::uint8_t>(2 + 3 * y);
    bgr[2] = static_cast<std::uint8_t>(3 + 3 * y);
};

TEST(BmpEncoding, HeadersThenTheRowsBottomUpAndPadded) {
    struct Case {
        util::BmpHeaderFields fields;
        std::uint8_t imageSize;
        std::uint8_t resolution[4];
    };
    const Case cases[] = {
        {{}, 0, {0, 0, 0, 0}},
        {{.pixelsPerMetre = 2835, .statesImageSize = true}, 8, {0x13, 0x0B, 0, 0}},
        {{.pixelsPerMetre = 10000}, 0, {0x10, 0x27, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fields.pixelsPerMetre);
        const std::uint8_t* r = c.resolution;
        // clang-format off
        const ByteVector expected = {
            'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,    // file header
            40, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,  // size, width, height
            0, 0, 0, 0, c.imageSize, 0, 0, 0,                  // uncompressed
            r[0], r[1], r[2], r[3], r[0], r[1], r[2], r[3],    // resolution
            0, 0, 0, 0, 0, 0, 0, 0,                            // no palette
            4, 5, 6, 0,                                        // bottom row
            1, 2, 3, 0,                                        // top row
        };
        // clang-format on
        EXPECT_EQ(util::EncodeBmp24(1, 2, c.fields, kTwoRows), expected);
        const ByteVector header = util::Bmp24Header(1, 2, c.fields);
        EXPECT_EQ(header, ByteVector(expected.begin(), expected.begin() + 54));
        EXPECT_EQ(util::Bmp24Rows(1, 2, kTwoRows),
                  ByteVector(expected.begin() + 54, expected.end()));
    }
}

TEST(BmpEncoding, RowsArePaddedToFourBytesWhateverTheWidth) {
    for (std::uint32_t width : {1u, 2u, 3u, 4u, 5u, 640u}) {
        const std::size_t rowBytes = util::Bmp24RowBytes(width);
        EXPECT_EQ(rowBytes % 4, 0u) << width;
        EXPECT_GE(rowBytes, 3u * width);
        EXPECT_LT(rowBytes, 3u * width + 4);
        const ByteVector file =
            util::EncodeBmp24(width, 3, {}, [](std::uint32_t, std::uint8_t*) {});
        EXPECT_EQ(file.size(), util::kBmpHeaderBytes + 3 * rowBytes) << width;
    }
}

}  // namespace
