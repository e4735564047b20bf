// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Rows of the game's 16-bit pixels turned into the texture formats the window can take.
#pragma once

#include <cstdint>

#include "platform/host/host.h"

namespace host {

// 5-6-5 rows as they are; 5-5-5 rows widened to 5-6-5 (green gains a low bit copied from its
// top, so full green stays full).
void CopyRowAs565(const std::uint16_t* from, std::uint16_t* to, int count, PixelLayout layout);

// Either layout widened to 8 bits a channel (0x00RRGGBB): each channel's top bits are repeated
// below it, so 0 stays 0 and a full channel becomes 255.
void CopyRowAs8888(const std::uint16_t* from, std::uint32_t* to, int count, PixelLayout layout);

}  // namespace host
