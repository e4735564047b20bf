// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Reader for Windows BMP files: 1, 2, 4, 8, 16, 24 and 32 bits per pixel, uncompressed, with
// bit-field masks, or run-length encoded (4 and 8 bits); bottom-up or top-down rows; core,
// info, OS/2 2.x, V2, V3, V4 and V5 headers. Every read is checked against the end of the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct DecodedImage {
    int width = 0;
    int height = 0;
    // width x height colours 0x00RRGGBB, the top row first.
    std::vector<std::uint32_t> pixels;
};

// Decodes a whole BMP file held in memory; nothing when the data is not a picture this
// reader accepts (a damaged header, an unknown layout, truncated pixel data, a picture larger
// than the reader is willing to hold).
std::optional<DecodedImage> DecodeBmp(const std::uint8_t* data, std::size_t size);

// Reads the file at `path` and decodes it.
std::optional<DecodedImage> ReadBmpFile(const std::string& path);

}  // namespace platform
