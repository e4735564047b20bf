// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Small readers for the generated files, written apart from the generator so the tests check
// the files against the formats themselves, not against the code that wrote them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace datatest {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool IsBlack() const { return r == 0 && g == 0 && b == 0; }
    bool operator==(const Rgb&) const = default;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;  // top row first
    const Rgb& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// An uncompressed 24- or 32-bit BMP; nothing when the file is not one or is cut short.
std::optional<Picture> ReadBmp(const std::string& path);

struct WaveChunk {
    std::string id;
    uint32_t size;
    size_t offset;  // of the chunk's data in the file
};

struct Wave {
    std::vector<WaveChunk> chunks;  // the sub-chunks of the RIFF form in file order
    uint16_t formatTag = 0, channels = 0, blockAlign = 0, bitsPerSample = 0;
    uint32_t sampleRate = 0, bytesPerSecond = 0;
    std::vector<double> samples;  // interleaved, scaled to [-1, 1]
    double Seconds() const {
        return channels && sampleRate ? static_cast<double>(samples.size()) / channels / sampleRate
                                      : 0.0;
    }
};

// A RIFF WAVE file with its chunk list; nothing on a broken layout.
std::optional<Wave> ReadWave(const std::string& path);

struct MidiNote {
    int track, channel, key;
    uint32_t onTick, offTick;
};

struct Midi {
    int format = -1, trackCount = 0, division = 0;
    int tracksRead = 0;
    bool everyTrackEnded = true;  // each track closes with its end-of-track event
    bool everyNoteClosed = true;  // each note-on is matched by a note-off
    std::vector<MidiNote> notes;
    std::vector<std::pair<int, int>> programs;  // (channel, program) changes
    double seconds = 0.0;                       // to the last event, by the tempo map
};

std::optional<Midi> ReadMidi(const std::string& path);

}  // namespace datatest
