// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The frame clock: one time step in whole milliseconds for everything in a frame, and the
// stopwatch the CD player measures its waits with.
#pragma once

#include <cstdint>

namespace FrameClock {

struct State {
    std::uint32_t current;
    std::uint32_t previous;
    std::uint32_t delta;
};

// current = previous = the millisecond counter; delta = 0. Returns the time read.
std::uint32_t Reset();
// previous = current; current = the counter; delta = current - previous (wrap-safe).
void Tick();
std::uint32_t Delta();
// The clock's three values, for tests and diagnostics.
State Snapshot();

}  // namespace FrameClock

// 0 on the first call (which starts the stopwatch); afterwards the milliseconds since then.
std::uint32_t ElapsedSinceFirstCall();
// Forgets the stopwatch's start, as at program load. For tests.
void ResetStopwatchForTesting();
