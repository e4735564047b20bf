// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/bmp_writer.h"

#include <cstdint>
#include <fstream>

#include "util/bmp_encoding.h"

// Writes a 24-bit BMP of width by height pixels to path, asking colour for each pixel's 0xRRGGBB
// value. util::EncodeBmp24 builds the file, calling the lambda with a row index y and a pointer to
// that row's pixel bytes. The lambda fills those bytes blue, green, red from the low byte of the
// colour upward, and the whole file is then written in one call.
void WriteBmp24(const std::string& path, int width, int height,
                const std::function<std::uint32_t(int, int)>& colour) {
    const util::ByteVector file =
        util::EncodeBmp24(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), {},
                          [&](std::uint32_t y, std::uint8_t* bgr) {
                              for (int x = 0; x < width; ++x, bgr += 3) {
                                  const std::uint32_t c = colour(x, static_cast<int>(y));
                                  bgr[0] = static_cast<std::uint8_t>(c);
                                  bgr[1] = static_cast<std::uint8_t>(c >> 8);
                                  bgr[2] = static_cast<std::uint8_t>(c >> 16);
                              }
                          });
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
}
