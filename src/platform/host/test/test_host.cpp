// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/test/test_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace host {

bool TestHost::CreateMainWindow(const char* title, int, int) {
    if (failWindowCreation) return false;
    windowCreated = true;
    windowTitle = title;
    return true;
}

bool TestHost::PollWindowEvent(WindowEvent& event) {
    if (windowEvents.empty()) return false;
    event = windowEvents.front();
    windowEvents.pop_front();
    return true;
}

// Gives the hook one chance to queue an event, then aborts the run rather than hang. The event is
// left queued for PollWindowEvent to take.
void TestHost::WaitWindowEvent() {
    if (windowEvents.empty() && onWaitWindowEvent) onWaitWindowEvent(*this);
    if (windowEvents.empty()) {
        std::fputs("test host: the program waits for a window event that the test never sends\n",
                   stderr);
        std::abort();
    }
}

void TestHost::DeliverDueKeys() {
    // The signed difference survives the clock wrapping. With now 5 and a key at 0xFFFFFFF0, the
    // difference is 21, so the key is due. Only the front is checked, which relies on
    // scheduledKeys being in time order.
    while (!scheduledKeys.empty() &&
           static_cast<std::int32_t>(now - scheduledKeys.front().timeMs) >= 0) {
        keyEvents.push_back(scheduledKeys.front());
        scheduledKeys.pop_front();
    }
}

void TestHost::WaitForEvents(std::uint32_t timeoutMs) {
    ++eventWaits;
    DeliverDueKeys();
    if (!keyEvents.empty() || !windowEvents.empty()) return;
    if (onWaitForEvents) onWaitForEvents(*this);
    if (!keyEvents.empty() || !windowEvents.empty()) return;
    std::uint32_t step = timeoutMs;
    // The front key is not yet due here, so the subtraction gives the time left. With now 100,
    // timeout 50 and a key at 120, the step is 20 and the last DeliverDueKeys hands the key out.
    if (!scheduledKeys.empty()) step = std::min(step, scheduledKeys.front().timeMs - now);
    now += step;
    totalWaitedMs += step;
    DeliverDueKeys();
}

std::size_t TestHost::ReadKeyEvents(KeyEvent* out, std::size_t max) {
    // The hook runs first, so keys it queues or schedules are handed out by this same call.
    if (onKeyRead) onKeyRead(*this);
    DeliverDueKeys();
    std::size_t count = 0;
    while (count < max && !keyEvents.empty()) {
        out[count++] = keyEvents.front();
        keyEvents.pop_front();
    }
    return count;
}

void TestHost::PresentFrame(const std::uint16_t* pixels, int pitchBytes, PixelLayout layout,
                            bool waitRetrace) {
    // Each row copies only 640 pixels, so a pitch wider than the row is allowed. The pixels are
    // kept in the given layout, unconverted.
    lastFrame.resize(static_cast<std::size_t>(kFrameWidth) * kFrameHeight);
    for (int row = 0; row < kFrameHeight; ++row) {
        const auto* source = reinterpret_cast<const std::uint8_t*>(pixels) +
                             static_cast<std::ptrdiff_t>(row) * pitchBytes;
        std::memcpy(&lastFrame[static_cast<std::size_t>(row) * kFrameWidth], source,
                    kFrameWidth * 2);
    }
    lastFrameLayout = layout;
    if (waitRetrace) ++retraceWaits;
    ++framesPresented;
    if (onPresent) onPresent(*this);
}

bool TestHost::StartAudio(AudioPullFn pull, void* user) {
    if (failAudioStart) return false;
    audioPull = pull;
    audioUser = user;
    audioStarted = true;
    return true;
}

void TestHost::StopAudio() {
    audioPull = nullptr;
    audioUser = nullptr;
    audioStarted = false;
}

std::vector<std::int16_t> TestHost::PullAudio(int frames) {
    // Zero-filled, so the result is silence when no output is started.
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * kAudioChannels, 0);
    if (audioPull != nullptr) audioPull(out.data(), frames, audioUser);
    return out;
}

void TestHost::Exit(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(status);
}

}  // namespace host
