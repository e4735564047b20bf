// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Decoding ahead for the virtual CD: the listener is never held up, frames the decoder has not
// delivered yet go by as silence without putting the music out of step, and playing on from
// where the listener stopped takes what the ring holds.
#include "platform/engine/cd_disc_stream.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/music_test_support.h"

namespace {

using CdDiscStreamTest = MusicTest;

// Every frame of the counting track says where it is.
std::int16_t CountAt(std::uint64_t frame) {
    return static_cast<std::int16_t>(frame % 30000 + 1);
}

void WriteCountingTrack(const std::string& path, std::uint64_t frames) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    std::vector<std::int16_t> samples(2 * frames);
    for (std::uint64_t i = 0; i < frames; ++i) {
        samples[2 * i] = CountAt(i);
        samples[2 * i + 1] = static_cast<std::int16_t>(-CountAt(i));
    }
    sf_writef_short(file, samples.data(), static_cast<sf_count_t>(frames));
    sf_close(file);
}

TEST_F(CdDiscStreamTest, ListenerFasterThanTheDecoderHearsSilenceButStaysInStep) {
    constexpr std::uint64_t kFrames = 4 * 44100;
    WriteCountingTrack("cd/count.wav", kFrames);
    platform::CdDiscStream stream;
    stream.Restart({{"cd/count.wav", 0, kFrames}}, 1000);

    // Twice the ring at once: the first part is all there, the rest is each frame's own sound
    // or silence, never another frame's.
    constexpr std::uint64_t kFirst = 2 * platform::CdDiscStream::kRingFrames;
    std::vector<std::int32_t> heard(2 * kFirst, 0);
    stream.MixInto(heard.data(), kFirst);
    for (std::uint64_t i = 0; i < kFirst; ++i) {
        const std::int32_t expected = CountAt(1000 + i);
        if (i < platform::CdDiscStream::kRingFrames) {
            ASSERT_EQ(heard[2 * i], expected) << i;
        } else {
            ASSERT_TRUE(heard[2 * i] == 0 || heard[2 * i] == expected) << i;
        }
        ASSERT_EQ(heard[2 * i + 1], -heard[2 * i]) << i;
    }

    // The decoder catches up: sound comes back, each frame still its own.
    std::uint64_t at = 1000 + kFirst;
    bool caughtUp = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!caughtUp && at + 100 <= kFrames && std::chrono::steady_clock::now() < deadline) {
        std::vector<std::int32_t> part(200, 0);
        stream.MixInto(part.data(), 100);
        for (std::uint64_t i = 0; i < 100; ++i) {
            ASSERT_TRUE(part[2 * i] == 0 || part[2 * i] == CountAt(at + i)) << at + i;
            caughtUp = caughtUp || part[2 * i] != 0;
        }
        at += 100;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(caughtUp);
}

TEST_F(CdDiscStreamTest, PlayingOnFromTheStopPointUsesTheRingWithoutTheFile) {
    constexpr std::uint64_t kFrames = 44100;
    WriteCountingTrack("cd/count.wav", kFrames);
    const std::vector<platform::CdDiscTrack> disc = {{"cd/count.wav", 0, kFrames}};
    platform::CdDiscStream stream;
    stream.Restart(disc, 0);
    std::vector<std::int32_t> heard(2 * 500, 0);
    stream.MixInto(heard.data(), 500);
    std::filesystem::remove("cd/count.wav");

    // On from frame 500 (a resume after a pause): the ring still has it.
    stream.Restart(disc, 500);
    std::fill(heard.begin(), heard.end(), 0);
    stream.MixInto(heard.data(), 500);
    for (std::uint64_t i = 0; i < 500; ++i) ASSERT_EQ(heard[2 * i], CountAt(500 + i)) << i;

    // Anywhere else starts decoding afresh: the file is gone, so the track is silent.
    stream.Restart(disc, 100);
    std::fill(heard.begin(), heard.end(), 0);
    stream.MixInto(heard.data(), 500);
    EXPECT_EQ(Peak(std::vector<std::int16_t>(heard.begin(), heard.end())), 0);
}

}  // namespace
