// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "file_writers.h"
#include "util/bmp_encoding.h"

namespace gen {

Bytes EncodeBmp(const Image& image) {
    // 72 dots an inch, and the pixels' size stated.
    return util::EncodeBmp24(
        static_cast<uint32_t>(image.Width()), static_cast<uint32_t>(image.Height()),
        {.pixelsPerMetre = 2835, .statesImageSize = true}, [&image](uint32_t y, uint8_t* bgr) {
            for (int x = 0; x < image.Width(); ++x, bgr += 3) {
                const Pixel& p = image.At(x, static_cast<int>(y));
                bgr[0] = p.b;
                bgr[1] = p.g;
                bgr[2] = p.r;
            }
        });
}

}  // namespace gen
