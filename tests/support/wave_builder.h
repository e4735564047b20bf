// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// RIFF WAVE files made on the spot: plain PCM files, and the chunks to build any other file
// from, true or lying about their sizes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "util/byte_order.h"

using Bytes = util::ByteVector;

// One chunk: id, size (the true size unless `claimedSize` says otherwise), body, pad byte.
Bytes Chunk(const char* id, const Bytes& body, std::int64_t claimedSize = -1);
// A RIFF form of the given type around `chunks` (already joined).
Bytes Riff(const Bytes& chunks, const char* form = "WAVE", std::int64_t claimedSize = -1);
// The body of a "fmt " chunk: 16 bytes, or 18 with the extra-size field.
Bytes FormatBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                 bool withExtraSize = false);
// A plain PCM file: "fmt " then "data".
Bytes PcmWave(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const Bytes& data);
// 16-bit samples as a "data" chunk holds them.
Bytes Samples16(const std::vector<std::int16_t>& samples);
Bytes Join(std::initializer_list<Bytes> parts);
