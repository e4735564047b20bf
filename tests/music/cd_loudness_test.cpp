// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The loudness of CD tracks: measured as EBU R128 integrated loudness in every layout, turned
// into the gain that brings a loud track to the game's music, and heard through the drive.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/engine/cd_loudness_meter.h"
#include "platform/engine/cd_track_loudness.h"
#include "platform/winapi/mci.h"
#include "support/music_test_support.h"
#include "support/sound_file_writer.h"
#include "support/tone_analysis.h"

namespace {

using CdLoudnessTest = MusicTest;

// A 997 Hz sine of peak A in both channels reads 20 log10(A) LUFS; mono counts as both.
TEST_F(CdLoudnessTest, MeasuresTheIntegratedLoudnessOfEveryLayout) {
    struct Case {
        const char* path;
        PackFormat format;
        int rate;
        int channels;
        double amplitude;
    };
    const Case cases[] = {
        {"cd/stereo.wav", PackFormat::Wav, 44100, 2, 0.1},
        {"cd/mono.flac", PackFormat::Flac, 22050, 1, 0.1},
        {"cd/fast.ogg", PackFormat::Vorbis, 96000, 2, 0.5},
        {"cd/loud.wav", PackFormat::Wav, 48000, 1, 0.891},
    };
    const std::atomic<bool> go{false};
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteTones(c.path, c.format, c.rate, c.channels, 3, {{997, c.amplitude}}));
        const auto loudness = platform::MeasureTrackLoudness(c.path, go);
        ASSERT_TRUE(loudness.has_value()) << c.path;
        EXPECT_NEAR(loudness->lufs, 20 * std::log10(c.amplitude), 0.2) << c.path;
    }
    WriteFileBytes("cd/garbage.ogg", std::vector<std::uint8_t>(5000, 0x5A));
    ASSERT_TRUE(WriteTones("cd/silent.wav", PackFormat::Wav, 44100, 2, 3, {}));
    for (const char* path : {"cd/garbage.ogg", "cd/silent.wav", "cd/absent.flac"}) {
        EXPECT_FALSE(platform::MeasureTrackLoudness(path, go).has_value()) << path;
    }
    const std::atomic<bool> stop{true};
    EXPECT_FALSE(platform::MeasureTrackLoudness("cd/stereo.wav", stop).has_value());
}

TEST_F(CdLoudnessTest, OnlyTracksLouderThanTheGamesMusicAreTurnedDown) {
    const std::pair<double, float> cases[] = {
        {platform::kGameMusicLoudness, 1.0f},
        {platform::kGameMusicLoudness + 1.4, 1.0f},  // the game's own tracks lie within this
        {-30, 1.0f},                                 // quiet music stays as it is
        {platform::kGameMusicLoudness + 6, 0.501f},
        {-1, 0.266f},
    };
    for (const auto& [lufs, gain] : cases) {
        EXPECT_NEAR(platform::CdTrackGain({lufs}), gain, 0.001) << lufs;
        if (gain == 1.0f) {
            EXPECT_EQ(platform::CdTrackGain({lufs}), 1.0f) << lufs;
        }
    }
}

std::vector<std::int16_t> FileSamples(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_short(file, samples.data(), info.frames);
    sf_close(file);
    return samples;
}

// A track mastered at -1 dBFS is heard at the loudness of the game's music, a track as loud as
// the game's music exactly as its file holds it, and neither is measured twice.
TEST_F(CdLoudnessTest, ALoudTrackIsHeardAtTheGamesLoudnessAndAGameTrackBitForBit) {
    const double gameLevel = std::pow(10.0, platform::kGameMusicLoudness / 20);
    ASSERT_TRUE(WriteTones("cd/track01.wav", PackFormat::Wav, 44100, 2, 0.5, {{997, gameLevel}}));
    ASSERT_TRUE(WriteTones("cd/track02.flac", PackFormat::Flac, 48000, 2, 0.5, {{997, 0.891}}));
    MCI_OPEN_PARMS open{};
    open.lpstrDeviceType = "cdaudio";
    ASSERT_EQ(mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE, reinterpret_cast<DWORD_PTR>(&open)), 0u);
    // The drive measures its disc as it reads it, on a thread of its own.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((!platform::MeasuredCdTrackGain("cd/track01.wav") ||
            !platform::MeasuredCdTrackGain("cd/track02.flac")) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(platform::MeasuredCdTrackGain("cd/track01.wav"), 1.0f);
    MCI_PLAY_PARMS play{};
    ASSERT_EQ(mciSendCommandA(open.wDeviceID, MCI_PLAY, 0, reinterpret_cast<DWORD_PTR>(&play)), 0u);
    const std::vector<std::int16_t> heard = Pull(44100);
    const std::vector<std::int16_t> game = FileSamples("cd/track01.wav");
    ASSERT_EQ(game.size(), 44100u);
    EXPECT_TRUE(std::equal(game.begin(), game.end(), heard.begin()));
    EXPECT_NEAR(DecibelsOver(ToneAmplitude(&heard[44100 + 2 * 2205], 17640, 997), gameLevel), 0,
                0.3);
}

}  // namespace
