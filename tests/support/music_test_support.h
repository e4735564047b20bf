// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Shared set-up for the music tests: a fresh scripted host, a private working directory (the
// players read "sfx/" and "cd/" and write their logs there), and small song and disc files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/scoped_folders.h"
#include "support/test_host_fixture.h"

class MusicTest : public HostTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The working directory of the test.
    const std::string& Dir() const { return dir_; }
    // Reads a file of the working directory whole ("" when it is missing).
    std::string ReadText(const std::string& name) const;
    // Pulls `frames` stereo frames of the program's audio output.
    std::vector<std::int16_t> Pull(int frames) { return Host().PullAudio(frames); }

  private:
    std::string dir_;
    bool inDyingChild_ = false;
    std::unique_ptr<ScopedWorkingDirectory> cwd_;
};

// A format-0 song at 120 beats a minute, 96 ticks a beat: `notes` piano notes of one beat each
// (half a second), then the end of the track.
std::vector<std::uint8_t> MakeSong(int notes);

// A CD track of `frames` stereo frames holding a constant left value of `level` and a right
// value of -`level`, so that the output shows which track is playing.
std::vector<std::uint8_t> MakeCdTrack(int frames, std::int16_t level);
// Writes cd/track01.wav ... with the given lengths; track n plays level 1000 * n.
void WriteDisc(const std::vector<int>& trackFrames);
inline std::int16_t TrackLevel(int track) {
    return static_cast<std::int16_t>(1000 * track);
}

// The largest absolute sample of `audio`.
int Peak(const std::vector<std::int16_t>& audio, std::size_t from = 0,
         std::size_t to = static_cast<std::size_t>(-1));

// `text` as a death-test pattern that matches it literally.
std::string Literally(const std::string& text);
