// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The pixel work of the fast blit with a source colour key of 0: a block of rows copied with
// every source pixel of value 0 leaving the destination pixel alone.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

struct PixelBlock {
    std::uint16_t* destination;
    std::ptrdiff_t destinationPitch;  // in pixels
    const std::uint16_t* source;
    std::ptrdiff_t sourcePitch;  // in pixels
    int width;
    int height;
};

// Copies the block, keeping the destination wherever the source is 0. Groups of pixels that
// are all key are not touched at all, and groups without a key pixel are stored without
// reading the destination. The widest vector unit the processor has is chosen once.
void CopyBlockKeyedZero(const PixelBlock& block);

}  // namespace platform
