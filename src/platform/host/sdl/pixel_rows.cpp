// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/sdl/pixel_rows.h"

#include <cstring>

namespace host {

namespace {

constexpr std::uint32_t Widen5(std::uint32_t c) {
    return (c << 3) | (c >> 2);
}

constexpr std::uint32_t Widen6(std::uint32_t c) {
    return (c << 2) | (c >> 4);
}

}  // namespace

void CopyRowAs565(const std::uint16_t* from, std::uint16_t* to, int count, PixelLayout layout) {
    if (layout == PixelLayout::Rgb565) {
        std::memcpy(to, from, static_cast<std::size_t>(count) * 2);
        return;
    }
    for (int x = 0; x < count; ++x) {
        const std::uint32_t p = from[x];
        const std::uint32_t red = (p >> 10) & 0x1F;
        const std::uint32_t green = (p >> 5) & 0x1F;
        const std::uint32_t blue = p & 0x1F;
        to[x] =
            static_cast<std::uint16_t>((red << 11) | (((green << 1) | (green >> 4)) << 5) | blue);
    }
}

void CopyRowAs8888(const std::uint16_t* from, std::uint32_t* to, int count, PixelLayout layout) {
    if (layout == PixelLayout::Rgb565) {
        for (int x = 0; x < count; ++x) {
            const std::uint32_t p = from[x];
            to[x] = (Widen5(p >> 11) << 16) | (Widen6((p >> 5) & 0x3F) << 8) | Widen5(p & 0x1F);
        }
    } else {
        for (int x = 0; x < count; ++x) {
            const std::uint32_t p = from[x];
            to[x] = (Widen5((p >> 10) & 0x1F) << 16) | (Widen5((p >> 5) & 0x1F) << 8) |
                    Widen5(p & 0x1F);
        }
    }
}

}  // namespace host
