// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/music_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/frame_clock.h"
#include "music/cd_audio.h"
#include "music/cd_autoplay.h"
#include "music/midi_music.h"
#include "platform/engine/audio_output.h"
#include "platform/winapi/mci.h"
#include "platform/winapi/registry.h"
#include "support/midi_builder.h"
#include "support/scoped_folders.h"
#include "support/scratch_folder.h"
#include "support/wave_builder.h"

void MusicTest::SetUp() {
    HostTest::SetUp();
    // Each test starts with no audio output open and with fresh registry, AutoPlay and stopwatch
    // state.
    platform::ShutdownAudioOutput();
    platform::ResetRegistryForTesting();
    ResetAutoPlayForTesting();
    ResetStopwatchForTesting();
    // Loading a soundfont leaves a helper thread behind in the synthesizer library, and a
    // forked child can hang on a lock that thread held: dying children start afresh instead,
    // run the test up to the statement that dies, and work in the same folder as the test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* shared = std::getenv("BRAKMOOR_MUSIC_TEST_DIR");
    // A death-test child re-run from the start finds the parent's folder in the environment,
    // reuses it and is marked so that its TearDown leaves the folder alone; otherwise a new folder
    // is made and published for such children to inherit.
    if (!GTEST_FLAG_GET(internal_run_death_test).empty() && shared != nullptr) {
        dir_ = shared;
        inDyingChild_ = true;
    } else {
        dir_ = NewScratchFolder("music").string();
        setenv("BRAKMOOR_MUSIC_TEST_DIR", dir_.c_str(), 1);
    }
    // Relative paths such as "cd/track01.wav" then resolve inside the test's folder.
    cwd_ = std::make_unique<ScopedWorkingDirectory>(dir_);
}

void MusicTest::TearDown() {
    ResetMidiMusicForTesting();
    ResetCdAudioForTesting();
    platform::ResetMciForTesting();
    platform::ShutdownAudioOutput();
    // Puts back the sound font search paths, the chosen font and the font variable that a test may
    // have changed.
    platform::SetSoundFontSearchPaths(platform::DefaultSoundFontSearchPaths());
    platform::SetChosenSoundFont("");
    unsetenv("BRAKMOOR_SOUNDFONT");
    ResetStopwatchForTesting();
    // Leaves the folder before it is removed; removal errors are ignored.
    cwd_.reset();
    if (!inDyingChild_) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    HostTest::TearDown();
}

std::string MusicTest::ReadText(const std::string& name) const {
    // A missing or unreadable file reads as "".
    return ReadWholeFile(dir_ + "/" + name).value_or("");
}

std::vector<std::uint8_t> MakeSong(int notes) {
    // The tempo meta event 0x07A120 is 500000 microseconds a quarter note, which is 120 bpm; the
    // program change picks program 0 on channel 0.
    std::vector<std::uint8_t> track = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // 120 bpm
                                       0x00, 0xC0, 0x00};                         // piano
    for (int i = 0; i < notes; ++i) {
        const auto key = static_cast<std::uint8_t>(60 + i % 12);
        // Note on, then a delta of 0x60 (96 ticks, one beat), then note off; the keys cycle
        // through 60..71.
        track.insert(track.end(), {0x00, 0x90, key, 0x70, 0x60, 0x80, key, 0x40});
    }
    track.insert(track.end(), kEndOfTrack.begin(), kEndOfTrack.end());
    return OneTrackMidiFile(track);  // format 0, 96 ticks a beat
}

std::vector<std::uint8_t> MakeCdTrack(int frames, std::int16_t level) {
    std::vector<std::int16_t> samples;
    for (int i = 0; i < frames; ++i)
        samples.insert(samples.end(), {level, static_cast<std::int16_t>(-level)});
    return PcmWave(2, 44100, 16, Samples16(samples));  // stereo, CD quality
}

void WriteDisc(const std::vector<int>& trackFrames) {
    for (std::size_t i = 0; i < trackFrames.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        char name[32];
        // Names are two-digit and relative to the working directory: track 3 is cd/track03.wav.
        std::snprintf(name, sizeof name, "cd/track%02d.wav", number);
        WriteFileBytes(name, MakeCdTrack(trackFrames[i], TrackLevel(number)));
    }
}

int Peak(const std::vector<std::int16_t>& audio, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < audio.size() && i < to; ++i)
        peak = std::max(peak, std::abs(int{audio[i]}));
    return peak;
}

std::string Literally(const std::string& text) {
    std::string pattern;
    for (char c : text) {
        // Every regex metacharacter, backslash included, gets a backslash before it.
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) pattern += '\\';
        pattern += c;
    }
    return pattern;
}
