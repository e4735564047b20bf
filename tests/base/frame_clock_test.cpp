// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "base/frame_clock.h"

#include <gtest/gtest.h>

#include "support/test_host_fixture.h"

namespace {

using FrameClockTest = HostTest;

// Reset returns the time it read and zeroes the step; the first Tick then gives 1033 - 1000 = 33.
TEST_F(FrameClockTest, ResetZeroesTheStepAndTheFirstTickGivesTheTimeSinceReset) {
    Host().SetTime(1000);
    EXPECT_EQ(FrameClock::Reset(), 1000u);
    EXPECT_EQ(FrameClock::Delta(), 0u);
    Host().SetTime(1033);
    FrameClock::Tick();
    EXPECT_EQ(FrameClock::Delta(), 33u);
}

// The step is measured from the previous Tick, not from Reset, so the second Tick at 510 gives 0.
TEST_F(FrameClockTest, TwoFramesInOneMillisecondGiveZero) {
    Host().SetTime(500);
    FrameClock::Reset();
    Host().SetTime(510);
    FrameClock::Tick();
    FrameClock::Tick();
    EXPECT_EQ(FrameClock::Delta(), 0u);
}

// 0x10 - 0xFFFFFFF0 in 32-bit unsigned arithmetic wraps to 0x20, while the snapshot keeps both raw
// readings.
TEST_F(FrameClockTest, StepIsRightAcrossTheCounterWrap) {
    Host().SetTime(0xFFFFFFF0u);
    FrameClock::Reset();
    Host().SetTime(0x00000010u);
    FrameClock::Tick();
    EXPECT_EQ(FrameClock::Delta(), 0x20u);
    const FrameClock::State s = FrameClock::Snapshot();
    EXPECT_EQ(s.previous, 0xFFFFFFF0u);
    EXPECT_EQ(s.current, 0x10u);
}

// Reset before and after, so the first call sets the start; 0x100 - 0xFFFFFF00 wraps to 0x200.
TEST_F(FrameClockTest, StopwatchStartsAtZeroAndMeasuresAcrossTheWrap) {
    ResetStopwatchForTesting();
    Host().SetTime(0xFFFFFF00u);
    EXPECT_EQ(ElapsedSinceFirstCall(), 0u);
    Host().SetTime(0x00000100u);
    EXPECT_EQ(ElapsedSinceFirstCall(), 0x200u);
    ResetStopwatchForTesting();
}

}  // namespace
