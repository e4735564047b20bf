// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The whole-frame pixel work of the fades and the pause screen, in either 16-bit layout.
#pragma once

#include <cstddef>
#include <cstdint>

#include "util/frame_format.h"

// A 640x480 frame in memory: its first pixel and the bytes from one row to the next.
struct FrameRows {
    std::uint8_t* pixels;
    std::ptrdiff_t pitch;
};

// Writes every pixel of `from` with each channel c scaled to (c x level) div 256 into `to`.
void FadeFrame(FrameRows from, FrameRows to, std::uint16_t level, PixelLayout layout);
// Halves each channel of every pixel of `frame` in place and writes the result to `copy` too,
// in the same pass.
void HalveFrame(FrameRows frame, FrameRows copy, PixelLayout layout);
