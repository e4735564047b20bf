// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Small RIFF WAVE files made on the spot, and a fixture that runs the sound layer in a
// folder of its own with a scripted host, pulling the mixer by hand.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_host_fixture.h"

using Bytes = std::vector<std::uint8_t>;

// One chunk: id, size (the true size unless `claimedSize` says otherwise), body, pad byte.
Bytes Chunk(const char* id, const Bytes& body, std::int64_t claimedSize = -1);
// A RIFF form of the given type around `chunks` (already joined).
Bytes Riff(const Bytes& chunks, const char* form = "WAVE", std::int64_t claimedSize = -1);
// The body of a "fmt " chunk: 16 bytes, or 18 with the extra-size field.
Bytes FormatBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                 bool withExtraSize = false);
// A plain PCM file: "fmt " then "data".
Bytes PcmWave(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const Bytes& data);
Bytes Join(std::initializer_list<Bytes> parts);
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);

// A recognisable sample sequence: byte i of `count`, never the silence value of its width.
Bytes Pattern8(std::size_t count);
Bytes Pattern16(std::size_t frames);  // little-endian 16-bit values
// A sine tone of `frames` samples at 44100 Hz.
std::vector<std::int16_t> Tone(int frames, double hz, double amplitude, double phase = 0);

class SoundTest : public HostTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the six files the sound layer loads: the music as given, and short effects.
    void WriteSoundSet(const Bytes& music);
    // A music file of `seconds` seconds, 8-bit mono at 44100 Hz, so that the output shows
    // its bytes one to one.
    static Bytes Music8(double seconds);
    // Pulls `frames` output frames and returns the left channel.
    std::vector<std::int16_t> PullLeft(int frames);

    std::filesystem::path folder;

  private:
    std::string previous_;
};
