// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The host's own 60 Hz pace: exactly 60 waits a second on average, no racing after a stall,
// and the millisecond counter's wrap changes nothing.
#include "platform/host/sdl/retrace_pacer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using host::RetracePacer;

// Runs `frames` passes of a loop that works `workMs` and then waits for the retrace, starting
// at `startMs`; returns the clock at the end.
std::uint32_t RunLoop(RetracePacer& pacer, std::uint32_t startMs, int frames,
                      std::uint32_t workMs) {
    std::uint32_t now = startMs;
    for (int i = 0; i < frames; ++i) {
        now += workMs;
        now += pacer.WaitFor(now);
    }
    return now;
}

TEST(RetracePacer, SixtyPassesTakeOneSecondWhateverTheWorkAndTheClock) {
    for (std::uint32_t start : {0u, 1234u, 0xFFFFF000u}) {
        for (std::uint32_t work : {0u, 3u, 16u}) {
            RetracePacer pacer;
            // 600 passes: ten seconds to the millisecond; the first pass starts the count.
            const std::uint32_t afterFirst = RunLoop(pacer, start, 1, work);
            const std::uint32_t end = RunLoop(pacer, afterFirst, 600, work);
            EXPECT_EQ(end - afterFirst, 10000u) << "start " << start << ", work " << work;
        }
    }
}

TEST(RetracePacer, WaitsAreSixteenOrSeventeenMilliseconds) {
    RetracePacer pacer;
    std::uint32_t now = 500;
    int sixteen = 0;
    int seventeen = 0;
    for (int i = 0; i < 300; ++i) {
        const std::uint32_t wait = pacer.WaitFor(now);
        ASSERT_TRUE(wait == 16 || wait == 17) << "pass " << i << " waits " << wait;
        (wait == 16 ? sixteen : seventeen) += 1;
        now += wait;
    }
    EXPECT_EQ(sixteen, 100);
    EXPECT_EQ(seventeen, 200);
}

TEST(RetracePacer, AfterAStallThePaceStartsAgainWithoutRacing) {
    RetracePacer pacer;
    std::uint32_t now = RunLoop(pacer, 0, 10, 2);
    now += 500;  // a long frame, a pause, a stopped process
    EXPECT_EQ(pacer.WaitFor(now), 0u) << "the late frame goes at once";
    for (int i = 0; i < 5; ++i) {
        const std::uint32_t wait = pacer.WaitFor(now);
        EXPECT_GE(wait, 16u) << "pass " << i << " after the stall races to catch up";
        now += wait;
    }
}

TEST(RetracePacer, ALittleLateFrameIsMadeUpByTheNext) {
    RetracePacer pacer;
    std::uint32_t now = RunLoop(pacer, 0, 3, 0);
    const std::uint32_t start = now;
    now += 20;  // four milliseconds past the next retrace
    EXPECT_EQ(pacer.WaitFor(now), 0u);
    now += pacer.WaitFor(now);
    EXPECT_EQ(now - start, 33u) << "two retraces are 33 ms whatever the first one took";
}

}  // namespace
