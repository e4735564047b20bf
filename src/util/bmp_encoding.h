// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Encoding a picture as an uncompressed 24-bit BMP: a file header and a 40-byte info header,
// then the rows bottom-up, each pixel as blue, green, red bytes, each row padded with zeros to
// a multiple of four bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "util/byte_order.h"

namespace util {

// The fields in which the writers' headers differ; everything else follows from the size.
struct BmpHeaderFields {
    std::uint32_t pixelsPerMetre = 0;  // both ways; 0 says nothing
    bool statesImageSize = false;      // the pixel bytes' size in the info header, or 0
};

inline constexpr std::size_t kBmpHeaderBytes = 54;

// The bytes of one row: three a pixel, padded to a multiple of four.
constexpr std::size_t Bmp24RowBytes(std::uint32_t width) {
    return (std::size_t{width} * 3 + 3) & ~std::size_t{3};
}

// Writes row `y` of the picture (0 is the top row) as `width` blue, green, red triples.
using BmpRowFiller = std::function<void(std::uint32_t y, std::uint8_t* bgr)>;

// The two headers, kBmpHeaderBytes long.
ByteVector Bmp24Header(std::uint32_t width, std::uint32_t height, const BmpHeaderFields& fields);
// The pixel bytes that follow the headers: the rows bottom-up, padded.
ByteVector Bmp24Rows(std::uint32_t width, std::uint32_t height, const BmpRowFiller& fillRow);
// The whole file: the headers, then the rows.
ByteVector EncodeBmp24(std::uint32_t width, std::uint32_t height, const BmpHeaderFields& fields,
                       const BmpRowFiller& fillRow);

}  // namespace util
