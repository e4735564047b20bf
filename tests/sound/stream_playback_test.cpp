// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The streamed music pulled by hand: each half refilled when due and only once, the end of
// the data mid-half, the rewind, pause and resume, all checked sample for sample.
#include <gtest/gtest.h>

#include "platform/fault_injection.h"
#include "sound/sound_device.h"
#include "sound/sound_state.h"
#include "sound/stream_playback.h"
#include "support/sound_fixture.h"
#include "util/byte_order.h"

namespace {

class StreamTest : public SoundTest {
  protected:
    // The data as the output holds it, one pass.
    static std::vector<std::int16_t> Heard(const Bytes& data, int bits) {
        std::vector<std::int16_t> pass;
        if (bits == 8) {
            for (std::uint8_t b : data) pass.push_back(static_cast<std::int16_t>((b - 128) * 256));
        } else {
            for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
                pass.push_back(static_cast<std::int16_t>(util::ReadLe16(data.data() + i)));
            }
        }
        return pass;
    }
    // What the output must hold, pass after pass: the data, and at its end the data again from
    // its first sample, with no pause between.
    static std::vector<std::int16_t> ExpectedMusic(const Bytes& data, std::size_t frames,
                                                   int bits) {
        const std::vector<std::int16_t> pass = Heard(data, bits);
        std::vector<std::int16_t> out;
        while (out.size() < frames) out.insert(out.end(), pass.begin(), pass.end());
        out.resize(frames);
        return out;
    }

    // One game frame's worth of output, then the frame's SND_UPDATE.
    std::vector<std::int16_t> PlayFrames(int count, int framesEach = 735) {
        std::vector<std::int16_t> out;
        for (int i = 0; i < count; ++i) {
            const auto part = PullLeft(framesEach);
            out.insert(out.end(), part.begin(), part.end());
            dsStreamingProcess(SND_UPDATE);
        }
        return out;
    }
};

struct MusicCase {
    const char* what;
    int bits;
    double seconds;
    int strayBytes;  // bytes after the last whole frame of the data
};

TEST_F(StreamTest, MusicLoopsForeverAndStartsOverAtItsFirstSampleWithoutAPause) {
    const MusicCase cases[] = {
        {"8-bit, 2.5 s: the end half way through a half", 8, 2.5, 0},
        {"8-bit, exactly 2 s: the first refill starts over", 8, 2.0, 0},
        {"16-bit, 3 s: the end on a half's boundary", 16, 3.0, 0},
        {"16-bit, 2.3 s and a stray byte, which never plays", 16, 2.3, 1},
    };
    for (const MusicCase& c : cases) {
        const auto frames = static_cast<std::size_t>(c.seconds * 44100);
        Bytes data = c.bits == 8 ? Pattern8(frames) : Pattern16(frames);
        const Bytes whole = data;
        data.insert(data.end(), static_cast<std::size_t>(c.strayBytes), 0x7F);
        WriteSoundSet(PcmWave(1, 44100, static_cast<std::uint16_t>(c.bits), data));
        dsInit(true);
        dsStreamingProcess(SND_UPDATE);
        // Nine seconds of game frames: several passes, each refill made in time.
        const auto heard = PlayFrames(540);
        const auto expected = ExpectedMusic(whole, heard.size(), c.bits);
        std::size_t firstWrong = heard.size();
        for (std::size_t i = 0; i < heard.size(); ++i) {
            if (heard[i] != expected[i]) {
                firstWrong = i;
                break;
            }
        }
        EXPECT_EQ(firstWrong, heard.size())
            << c.what << ": heard " << heard[firstWrong] << ", expected " << expected[firstWrong];
        dsShutdown();
    }
}

TEST_F(StreamTest, PauseAndResumeNeitherSkipNorRepeat) {
    const Bytes data = Pattern8(static_cast<std::size_t>(2.7 * 44100));
    WriteSoundSet(PcmWave(1, 44100, 8, data));
    dsInit(true);
    dsStreamingProcess(SND_UPDATE);
    std::vector<std::int16_t> heard;
    // Pauses at several places: inside a half, just after a refill, across a rewind.
    const int playing[] = {50, 31, 1, 77, 60, 120};
    for (int frames : playing) {
        const auto part = PlayFrames(frames);
        heard.insert(heard.end(), part.begin(), part.end());
        dsStreamingProcess(SND_PAUSE);
        EXPECT_EQ(streamState, STREAM_PAUSED);
        for (int i = 0; i < 20; ++i) {
            for (std::int16_t s : PullLeft(735)) ASSERT_EQ(s, 0) << "the paused music is silent";
            dsStreamingProcess(SND_UPDATE);
        }
        dsStreamingProcess(SND_RESUME);
        EXPECT_EQ(streamState, STREAM_PLAYING);
    }
    EXPECT_EQ(heard, ExpectedMusic(data, heard.size(), 8));
}

TEST_F(StreamTest, AfterMoreThanASecondWithoutServiceStaleHalvesPlayButNothingIsSkipped) {
    const Bytes data = Pattern8(5 * 44100);
    WriteSoundSet(PcmWave(1, 44100, 8, data));
    dsInit(true);
    dsStreamingProcess(SND_UPDATE);
    // Two and a half seconds without a frame (the application inactive): the buffer plays
    // its first half again, which still holds the file's first second.
    PullLeft(2 * 44100 + 22050);
    const auto after = PlayFrames(240);
    // From 0.5 s into the repeat the file goes on without a gap: the stale rest of the first
    // half, the second half, then the refills from two seconds on.
    for (std::size_t i = 0; i < after.size(); ++i) {
        ASSERT_EQ(after[i], (data[22050 + i] - 128) * 256) << i;
    }
}

TEST_F(StreamTest, EachHalfIsRefilledWhenPlaybackLeavesItAndOnlyOnce) {
    WriteSoundSet(Music8(5));
    dsInit(true);
    const DWORD half = 44100;
    struct Step {
        int pull;  // output frames before the service
        DWORD position;
        int nextHalf;
    };
    // Play positions are output frames here (44100 Hz, 8-bit mono).
    const Step steps[] = {
        {0, 2 * half, 0},      // starts playing; nothing due
        {44099, 2 * half, 0},  // one frame short of the second half
        {1, 3 * half, 1},      // exactly at the second half: the first half refilled
        {1000, 3 * half, 1},   // not again
        {43099, 3 * half, 1},  // at the very end of the buffer, still in the second half
        {1, 4 * half, 0},      // wrapped to 0: the second half refilled
        {0, 4 * half, 0},      // not again
        {44100, 5 * half, 1},  // the first half once more
        {44100, half, 0},      // the data's end: rewound, and the half filled from the start
    };
    int index = 0;
    for (const Step& step : steps) {
        if (step.pull > 0) Host().PullAudio(step.pull);
        dsStreamingProcess(SND_UPDATE);
        EXPECT_EQ(musicStream->position, step.position) << "step " << index;
        EXPECT_EQ(nextHalf, step.nextHalf) << "step " << index;
        ++index;
    }
}

TEST_F(StreamTest, AFailedLockSkipsTheRefillAndAFailedReadCountsAsTheEndOfTheData) {
    WriteSoundSet(Music8(4));
    dsInit(true);
    dsStreamingProcess(SND_UPDATE);
    Host().PullAudio(44100);
    platform::InjectFault("IDirectSoundBuffer::Lock", 1, DSERR_BUFFERLOST);
    dsStreamingProcess(SND_UPDATE);
    EXPECT_EQ(musicStream->position, 2u * 44100) << "nothing read";
    EXPECT_EQ(nextHalf, 1);

    Host().PullAudio(44100);  // wrapped into the first half
    // The read fails, and so does the read from the first sample after the rewind: the half
    // is silent rather than the refill trying for ever.
    platform::InjectFault("mmioRead", 2, 0);
    dsStreamingProcess(SND_UPDATE);
    EXPECT_EQ(musicStream->position, 0u) << "rewound";
    EXPECT_EQ(nextHalf, 0);
    // Playback moves into the second half: the first half is refilled from the first sample.
    PullLeft(44100);
    dsStreamingProcess(SND_UPDATE);
    EXPECT_EQ(musicStream->position, 44100u);
    const auto heard = PullLeft(44101);
    for (std::size_t i = 0; i < 44100; ++i) ASSERT_EQ(heard[i], 0) << "second half, " << i;
    EXPECT_EQ(heard[44100], (Pattern8(1)[0] - 128) * 256);
}

TEST_F(StreamTest, AStreamMadeAgainStartsWithTheFirstHalfNext) {
    WriteSoundSet(Music8(3));
    dsInit(true);
    dsStreamingProcess(SND_UPDATE);
    Host().PullAudio(50000);
    dsStreamingProcess(SND_UPDATE);
    ASSERT_EQ(nextHalf, 1);
    dsShutdown();
    dsInit(true);
    EXPECT_EQ(nextHalf, 0);
}

}  // namespace
