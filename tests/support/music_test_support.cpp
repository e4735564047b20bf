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
#include "support/scoped_folders.h"
#include "support/scratch_folder.h"

void MusicTest::SetUp() {
    HostTest::SetUp();
    platform::ShutdownAudioOutput();
    platform::ResetRegistryForTesting();
    ResetAutoPlayForTesting();
    ResetStopwatchForTesting();
    // Loading a soundfont leaves a helper thread behind in the synthesizer library, and a
    // forked child can hang on a lock that thread held: dying children start afresh instead,
    // run the test up to the statement that dies, and work in the same folder as the test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* shared = std::getenv("BRAKMOOR_MUSIC_TEST_DIR");
    if (!GTEST_FLAG_GET(internal_run_death_test).empty() && shared != nullptr) {
        dir_ = shared;
        inDyingChild_ = true;
    } else {
        dir_ = NewScratchFolder("music").string();
        setenv("BRAKMOOR_MUSIC_TEST_DIR", dir_.c_str(), 1);
    }
    cwd_ = std::make_unique<ScopedWorkingDirectory>(dir_);
}

void MusicTest::TearDown() {
    ResetMidiMusicForTesting();
    ResetCdAudioForTesting();
    platform::ResetMciForTesting();
    platform::ShutdownAudioOutput();
    platform::SetSoundFontSearchPaths(platform::DefaultSoundFontSearchPaths());
    platform::SetChosenSoundFont("");
    unsetenv("BRAKMOOR_SOUNDFONT");
    ResetStopwatchForTesting();
    cwd_.reset();
    if (!inDyingChild_) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    HostTest::TearDown();
}

std::string MusicTest::ReadText(const std::string& name) const {
    return ReadWholeFile(dir_ + "/" + name).value_or("");
}

namespace {

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> MakeSong(int notes) {
    std::vector<std::uint8_t> track = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // 120 bpm
                                       0x00, 0xC0, 0x00};                         // piano
    for (int i = 0; i < notes; ++i) {
        const auto key = static_cast<std::uint8_t>(60 + i % 12);
        track.insert(track.end(), {0x00, 0x90, key, 0x70, 0x60, 0x80, key, 0x40});
    }
    track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
    // The header (format 0, one track, 96 ticks a beat) and the track's chunk id.
    std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd', 0, 0,  0, 6,  // header chunk
                                      0,   0,   0,   1,   0, 96,        // format 0, one track
                                      'M', 'T', 'r', 'k'};
    Put32(file, static_cast<std::uint32_t>(track.size()));
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> MakeCdTrack(int frames, std::int16_t level) {
    std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
    const auto dataSize = static_cast<std::uint32_t>(frames) * 4;
    PutLittle(out, 36 + dataSize, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2);          // PCM
    PutLittle(out, 2, 2);          // stereo
    PutLittle(out, 44100, 4);      // frames a second
    PutLittle(out, 44100 * 4, 4);  // bytes a second
    PutLittle(out, 4, 2);          // bytes a frame
    PutLittle(out, 16, 2);         // bits a sample
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLittle(out, dataSize, 4);
    for (int i = 0; i < frames; ++i) {
        PutLittle(out, static_cast<std::uint16_t>(level), 2);
        PutLittle(out, static_cast<std::uint16_t>(-level), 2);
    }
    return out;
}

void WriteDisc(const std::vector<int>& trackFrames) {
    for (std::size_t i = 0; i < trackFrames.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        char name[32];
        std::snprintf(name, sizeof name, "cd/track%02d.wav", number);
        WriteFile(name, MakeCdTrack(trackFrames[i], TrackLevel(number)));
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
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) pattern += '\\';
        pattern += c;
    }
    return pattern;
}
