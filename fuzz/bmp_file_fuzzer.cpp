// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Arbitrary bytes as a BMP file: the reader decodes or refuses, and never reads outside them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/engine/bmp_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto image = platform::DecodeBmp(data, size);
    if (image && (image->width <= 0 || image->height <= 0 ||
                  image->pixels.size() != static_cast<std::size_t>(image->width) * image->height)) {
        std::abort();
    }
    return 0;
}
