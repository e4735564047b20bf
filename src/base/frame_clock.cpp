// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "base/frame_clock.h"

#include "platform/winapi/timer.h"

namespace {

FrameClock::State frameClock{0, 0, 0};
std::uint32_t stopwatchStart = 0;

}  // namespace

namespace FrameClock {

std::uint32_t Reset() {
    frameClock.current = timeGetTime();
    frameClock.previous = frameClock.current;
    frameClock.delta = 0;
    return frameClock.current;
}

void Tick() {
    frameClock.previous = frameClock.current;
    frameClock.current = timeGetTime();
    frameClock.delta = frameClock.current - frameClock.previous;
}

std::uint32_t Delta() {
    return frameClock.delta;
}

State Snapshot() {
    return frameClock;
}

}  // namespace FrameClock

std::uint32_t ElapsedSinceFirstCall() {
    // A start time of 0 means "not started", exactly as at load: a first call that happens to
    // read 0 from the counter simply starts again on the next call.
    if (stopwatchStart == 0) {
        stopwatchStart = timeGetTime();
        return 0;
    }
    return timeGetTime() - stopwatchStart;
}

void ResetStopwatchForTesting() {
    stopwatchStart = 0;
}
