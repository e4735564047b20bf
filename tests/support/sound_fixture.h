// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Sample patterns and tones for the tests' waves, and a fixture that runs the sound layer in a
// folder of its own with a scripted host, pulling the mixer by hand.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scoped_folders.h"
#include "support/test_host_fixture.h"
#include "support/wave_builder.h"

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
