// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The recording and the replay host around a scripted host: a replay hands the game exactly
// what the recording saw, live keys do not reach it, Escape ends it, and the first difference
// ends it with status 3 naming the frame and what differed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/replay/recording_host.h"
#include "platform/host/replay/replay_host.h"
#include "platform/host/test/test_host.h"
#include "util/frame_format.h"
#include "util/scan_codes.h"

namespace {

using host::KeyEvent;
using host::TestHost;

// What a game saw of its host, in order.
struct Seen {
    std::vector<std::uint64_t> values;
    bool operator==(const Seen&) const = default;
};

// A few frames of a game: the start-up calls, then per frame the clock, the window, the keys,
// a check every other frame and a shown frame. `world` gives the world hash of each frame.
Seen PlayFrames(host::Host& h, int frames, std::uint64_t (*world)(int frame)) {
    Seen seen;
    static const std::vector<std::uint16_t> picture(kFrameWidth * kFrameHeight, 0x1234);
    seen.values.push_back(h.OpenDisplay());
    seen.values.push_back(h.CreateMainWindow("Brakmoor", kFrameWidth, kFrameHeight));
    seen.values.push_back(static_cast<std::uint64_t>(h.CalendarSeconds()));
    seen.values.push_back(h.StartAudio(nullptr, nullptr));
    for (int frame = 0; frame < frames; ++frame) {
        seen.values.push_back(h.Milliseconds());
        seen.values.push_back(h.Milliseconds());
        host::WindowEvent event{};
        while (h.PollWindowEvent(event)) seen.values.push_back(100 + static_cast<int>(event.kind));
        KeyEvent keys[4];
        std::size_t got = 0;
        while ((got = h.ReadKeyEvents(keys, 4)) > 0) {
            for (std::size_t i = 0; i < got; ++i) {
                seen.values.push_back(keys[i].scanCode * 2u + (keys[i].down ? 1 : 0));
                seen.values.push_back(keys[i].timeMs);
            }
        }
        if (frame % 2 == 1) h.CheckValues(world(frame), 77);
        h.PresentFrame(picture.data(), kFrameWidth * 2, PixelLayout::Rgb565, true);
    }
    return seen;
}

std::uint64_t SameWorld(int frame) {
    return 1000u + static_cast<std::uint64_t>(frame);
}
std::uint64_t WorldChangedOnFrame3(int frame) {
    return frame == 3 ? 1 : SameWorld(frame);
}

class ReplayHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        path_ = (std::filesystem::temp_directory_path() /
                 (std::string("brakmoor_replay_") +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".rec"))
                    .string();
    }
    void TearDown() override { std::remove(path_.c_str()); }

    // Records `frames` frames of scripted play: keys and window events arrive on the way and
    // the clock moves 16 ms a frame.
    Seen Record(int frames) {
        TestHost real;
        real.SetTime(5000);
        real.QueueWindowEvent(host::WindowEventKind::Activated);
        real.onPresent = [](TestHost& h) {
            h.Advance(16);
            if (h.framesPresented == 1) {
                for (int i = 0; i < 6; ++i) h.QueueKey(scan::kSpace, i % 2 == 0);
            }
            if (h.framesPresented == 2) h.QueueWindowEvent(host::WindowEventKind::Deactivated);
        };
        replay::RecordingHost recorder(real);
        std::string error;
        EXPECT_TRUE(recorder.Open(path_.c_str(), replay::Header{}, error)) << error;
        const Seen seen = PlayFrames(recorder, frames, SameWorld);
        recorder.Finish(0);
        return seen;
    }

    replay::Recording Load() {
        replay::ReadResult read = replay::ReadRecordingFile(path_.c_str());
        EXPECT_TRUE(read.recording) << read.error;
        return std::move(*read.recording);
    }

    std::string path_;
};

TEST_F(ReplayHostTest, HandsTheGameWhatTheRecordingSawAndIgnoresLiveKeys) {
    const Seen recorded = Record(5);
    TestHost live;
    live.SetTime(123456);  // another clock, another calendar and other keys
    live.calendarSeconds = 42;
    live.QueueKeyTap(scan::kSpace);
    live.QueueKey(0x1E, true);
    live.failDisplay = true;
    replay::ReplayHost replayer(live, Load(), true);
    const Seen replayed = PlayFrames(replayer, 5, SameWorld);
    EXPECT_EQ(replayed, recorded);
    EXPECT_EQ(replayer.FramesShown(), 5u);
    EXPECT_EQ(replayer.ChecksMatched(), 2u);
    EXPECT_EQ(replayer.Finish(0), replay::kReplayMatched);
}

TEST_F(ReplayHostTest, AtTheRecordedPaceWaitsForTheRecordedClock) {
    Record(4);
    TestHost live;
    replay::ReplayHost replayer(live, Load(), false);
    PlayFrames(replayer, 4, SameWorld);
    // Four frames of 16 ms after the first reading: the replay slept until the same time.
    EXPECT_GE(live.totalSleptMs, 3u * 16u);
    EXPECT_LE(live.totalSleptMs, 4u * 16u);
}

// A menu's loop: it reads the clock once, then looks at the window and the keys and waits for
// events until a key comes. Returns the key's time.
std::uint32_t WaitInMenu(host::Host& h) {
    h.Milliseconds();
    for (;;) {
        host::WindowEvent event{};
        h.PollWindowEvent(event);
        KeyEvent keys[4];
        if (h.ReadKeyEvents(keys, 4) > 0) return keys[0].timeMs;
        h.WaitForEvents(100);
    }
}

TEST_F(ReplayHostTest, AWaitingLoopReplaysAtTheRecordedPace) {
    // Recorded: the player took three seconds to press a key in the menu.
    {
        TestHost real;
        real.SetTime(5000);
        real.ScheduleKey(scan::kSpace, true, 8000);
        replay::RecordingHost recorder(real);
        std::string error;
        ASSERT_TRUE(recorder.Open(path_.c_str(), replay::Header{}, error)) << error;
        EXPECT_EQ(WaitInMenu(recorder), 8000u);
        recorder.Finish(0);
    }
    TestHost live;
    replay::ReplayHost replayer(live, Load(), false);
    EXPECT_EQ(WaitInMenu(replayer), 8000u);
    // The replay held the menu for the same three seconds, not for none.
    EXPECT_GE(live.totalSleptMs, 2990u);
    EXPECT_LE(live.totalSleptMs, 3000u);
    EXPECT_EQ(replayer.Finish(0), replay::kReplayMatched);
    // At full speed it does not wait at all.
    TestHost fast;
    replay::ReplayHost quick(fast, Load(), true);
    EXPECT_EQ(WaitInMenu(quick), 8000u);
    EXPECT_EQ(fast.totalSleptMs, 0u);
}

TEST_F(ReplayHostTest, EndingEarlyOrWithAnotherStatusIsADivergence) {
    Record(5);
    {
        TestHost live;
        replay::ReplayHost replayer(live, Load(), true);
        PlayFrames(replayer, 4, SameWorld);
        EXPECT_EQ(replayer.Finish(0), replay::kReplayDiverged);
    }
    TestHost live;
    replay::ReplayHost replayer(live, Load(), true);
    PlayFrames(replayer, 5, SameWorld);
    EXPECT_EQ(replayer.Finish(1), replay::kReplayDiverged);
}

using ReplayHostDeathTest = ReplayHostTest;

TEST_F(ReplayHostDeathTest, TheFirstDifferenceEndsTheReplayWithStatusThree) {
    Record(6);
    struct Case {
        const char* name;
        void (*play)(host::Host& h);
        const char* message;
    };
    const std::vector<Case> cases = {
        {"world", [](host::Host& h) { PlayFrames(h, 6, WorldChangedOnFrame3); },
         "diverged at frame 3: the world differs"},
        {"picture",
         [](host::Host& h) {
             PlayFrames(h, 3, SameWorld);
             h.Milliseconds();
             h.Milliseconds();
             host::WindowEvent event{};
             while (h.PollWindowEvent(event)) {
             }
             KeyEvent keys[4];
             while (h.ReadKeyEvents(keys, 4) > 0) {
             }
             h.CheckValues(SameWorld(3), 78);
         },
         "diverged at frame 3: the picture differs"},
        {"another call",
         [](host::Host& h) {
             PlayFrames(h, 1, SameWorld);
             h.CalendarSeconds();
         },
         "diverged at frame 1: the game asked for the calendar time where the recording has a "
         "clock reading"},
        {"past the end", [](host::Host& h) { PlayFrames(h, 7, SameWorld); },
         "after the recording had ended"},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                TestHost live;
                replay::ReplayHost replayer(live, Load(), true);
                c.play(replayer);
                std::exit(99);
            },
            ::testing::ExitedWithCode(replay::kReplayDiverged), c.message)
            << c.name;
    }
}

// A replay on a machine that differs from the recording one (another soundfont, another disc)
// names the difference with the divergence, as its likely cause.
TEST_F(ReplayHostDeathTest, ADivergenceNamesHowThisMachineDiffers) {
    Record(6);
    EXPECT_EXIT(
        {
            TestHost live;
            replay::ReplayHost replayer(live, Load(), true);
            replayer.NoteMachineDifference(
                "the disc (cd/): \"1:2.000s\" when recorded, \"none\" here");
            PlayFrames(replayer, 6, WorldChangedOnFrame3);
            std::exit(99);
        },
        ::testing::ExitedWithCode(replay::kReplayDiverged),
        "diverged at frame 3: the world differs.*\n.*this machine differs from the one that "
        "recorded: the disc \\(cd/\\): \"1:2.000s\" when recorded, \"none\" here");
}

TEST_F(ReplayHostDeathTest, ACutShortRecordingReplaysToItsLastWholeFrameAndSaysSo) {
    Record(6);
    std::filesystem::resize_file(path_, std::filesystem::file_size(path_) - 30);
    const replay::Recording cut = Load();
    ASSERT_TRUE(cut.cutShort);
    const std::uint32_t frames = cut.frames;
    ASSERT_GT(frames, 0u);
    EXPECT_EXIT(
        {
            TestHost live;
            replay::ReplayHost replayer(live, Load(), true);
            PlayFrames(replayer, 6, SameWorld);
            std::exit(99);
        },
        ::testing::ExitedWithCode(replay::kReplayCutShort),
        "cut short; replayed up to its last whole frame, " + std::to_string(frames));
    // The game ending right after the last whole frame: cut short all the same.
    TestHost live;
    replay::ReplayHost replayer(live, Load(), true);
    PlayFrames(replayer, static_cast<int>(frames), SameWorld);
    EXPECT_EQ(replayer.Finish(0), replay::kReplayCutShort);
}

TEST_F(ReplayHostDeathTest, EscapeOrClosingTheWindowEndsTheReplay) {
    // At full speed the live input is looked at less often, but a replay long enough to
    // watch still stops within a fraction of a second of wall time.
    constexpr int kFrames = 300;
    Record(kFrames);
    for (bool fast : {false, true}) {
        for (bool escape : {true, false}) {
            EXPECT_EXIT(
                {
                    TestHost live;
                    live.onClockRead = [](TestHost& host) { host.Advance(1); };
                    if (escape) {
                        live.QueueKeyTap(scan::kSpace);
                        live.QueueKey(scan::kEscape, true);
                    } else {
                        live.QueueWindowEvent(host::WindowEventKind::CloseRequested);
                    }
                    replay::ReplayHost replayer(live, Load(), fast);
                    PlayFrames(replayer, kFrames, SameWorld);
                    std::exit(99);
                },
                ::testing::ExitedWithCode(replay::kReplayMatched), "replay stopped by the player")
                << (escape ? "Escape" : "close") << (fast ? " with --fast" : "");
        }
    }
}

}  // namespace
