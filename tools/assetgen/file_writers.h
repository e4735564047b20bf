// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Writers for the three file formats the game reads: Windows BMP, RIFF WAVE and Standard MIDI.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image.h"

namespace gen {

using Bytes = std::vector<uint8_t>;

// A 24-bit uncompressed bottom-up BMP, rows padded to four bytes.
Bytes EncodeBmp(const Image& image);

struct WaveFormat {
    int channels = 1;
    int sampleRate = 22050;
    int bitsPerSample = 16;       // 8 (unsigned) or 16 (signed)
    bool extendedFormat = false;  // write the 18-byte format record instead of the 16-byte one
};

// A RIFF WAVE file: "fmt ", a LIST/INFO chunk naming the sound, then "data". Samples are
// interleaved in [-1, 1] and converted to the format's sample size with rounding; 8-bit output
// is dithered with a deterministic triangular noise so quiet passages do not buzz.
Bytes EncodeWave(const WaveFormat& format, const std::vector<double>& samples,
                 const std::string& title);

void WriteFile(const std::string& path, const Bytes& bytes);

}  // namespace gen
