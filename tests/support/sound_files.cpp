// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/sound_files.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/midi_builder.h"
#include "support/scoped_folders.h"
#include "support/wave_builder.h"

namespace {

// A PCM wave of `frames` frames of a quiet tone.
Bytes Wave(int channels, int bits, int rate, int frames) {
    Bytes data;
    std::vector<std::int16_t> samples;
    for (int frame = 0; frame < frames; ++frame) {
        const double value = 0.2 * std::sin(frame * 0.05);
        for (int channel = 0; channel < channels; ++channel) {
            if (bits == 8) {
                data.push_back(static_cast<std::uint8_t>(128 + value * 127));
            } else {
                samples.push_back(static_cast<std::int16_t>(value * 32767));
            }
        }
    }
    if (bits == 16) data = Samples16(samples);
    return PcmWave(static_cast<std::uint16_t>(channels), static_cast<std::uint32_t>(rate),
                   static_cast<std::uint16_t>(bits), data);
}

// A one-track standard MIDI file: a piano note of one beat.
Bytes Song() {
    return OneTrackMidiFile(Join({{0x00, 0xC0, 0x00,         // piano
                                   0x00, 0x90, 0x3C, 0x60,   // note on
                                   0x60, 0x80, 0x3C, 0x40},  // one beat later, note off
                                  kEndOfTrack}));
}

}  // namespace

void WriteSoundFiles(const std::string& folder) {
    const std::filesystem::path sfx = std::filesystem::path(folder) / "sfx";
    const std::filesystem::path cd = std::filesystem::path(folder) / "cd";
    // The streamed music holds more than the stream buffer's two seconds.
    WriteFileBytes(sfx / "fast8bitmono.sfq", Wave(1, 8, 11025, 11025 * 3));
    for (const char* name :
         {"thrust.sfq", "fire2.sfq", "explosionbig.sfq", "explosionlast.sfq", "844.sfq"}) {
        WriteFileBytes(sfx / name, Wave(1, 16, 22050, 2205));
    }
    WriteFileBytes(sfx / "Cccool.sfq", Song());
    WriteFileBytes(cd / "track01.wav", Wave(2, 16, 44100, 22050));
    WriteFileBytes(cd / "track02.wav", Wave(2, 16, 44100, 22050));
}
