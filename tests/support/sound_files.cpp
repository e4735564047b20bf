// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/sound_files.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& out, std::uint32_t value) {
    out.push_back(value & 0xFF);
    out.push_back((value >> 8) & 0xFF);
}

void Put32(Bytes& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

void PutTag(Bytes& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

void PutAll(Bytes& out, const Bytes& more) {
    for (std::uint8_t byte : more) out.push_back(byte);
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// A PCM wave of `frames` frames of a quiet tone.
Bytes Wave(int channels, int bits, int rate, int frames) {
    const int blockAlign = channels * bits / 8;
    Bytes data;
    for (int frame = 0; frame < frames; ++frame) {
        const double value = 0.2 * std::sin(frame * 0.05);
        for (int channel = 0; channel < channels; ++channel) {
            if (bits == 8) {
                data.push_back(static_cast<std::uint8_t>(128 + value * 127));
            } else {
                Put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(value * 32767)));
            }
        }
    }
    Bytes out;
    PutTag(out, "RIFF");
    Put32(out, static_cast<std::uint32_t>(4 + 8 + 16 + 8 + data.size()));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(channels));
    Put32(out, static_cast<std::uint32_t>(rate));
    Put32(out, static_cast<std::uint32_t>(rate * blockAlign));
    Put16(out, static_cast<std::uint32_t>(blockAlign));
    Put16(out, static_cast<std::uint32_t>(bits));
    PutTag(out, "data");
    Put32(out, static_cast<std::uint32_t>(data.size()));
    PutAll(out, data);
    return out;
}

// A one-track standard MIDI file: a piano note of one beat.
Bytes Song() {
    const Bytes track = {0x00, 0xC0, 0x00,         // piano
                         0x00, 0x90, 0x3C, 0x60,   // note on
                         0x60, 0x80, 0x3C, 0x40,   // one beat later, note off
                         0x00, 0xFF, 0x2F, 0x00};  // end of track
    Bytes out;
    PutTag(out, "MThd");
    const Bytes header = {0, 0, 0, 6, 0, 0, 0, 1, 0, 96};
    PutAll(out, header);
    PutTag(out, "MTrk");
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(track.size() >> shift));
    }
    PutAll(out, track);
    return out;
}

}  // namespace

void WriteSoundFiles(const std::string& folder) {
    const std::filesystem::path sfx = std::filesystem::path(folder) / "sfx";
    const std::filesystem::path cd = std::filesystem::path(folder) / "cd";
    std::filesystem::create_directories(sfx);
    std::filesystem::create_directories(cd);
    // The streamed music holds more than the stream buffer's two seconds.
    WriteFile(sfx / "fast8bitmono.sfq", Wave(1, 8, 11025, 11025 * 3));
    for (const char* name :
         {"thrust.sfq", "fire2.sfq", "explosionbig.sfq", "explosionlast.sfq", "844.sfq"}) {
        WriteFile(sfx / name, Wave(1, 16, 22050, 2205));
    }
    WriteFile(sfx / "Cccool.sfq", Song());
    WriteFile(cd / "track01.wav", Wave(2, 16, 44100, 22050));
    WriteFile(cd / "track02.wav", Wave(2, 16, 44100, 22050));
}
