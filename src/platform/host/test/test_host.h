// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The scripted host for tests: a clock the test moves, window and key events the test queues,
// frames and message boxes captured for inspection, audio pulled by hand. The real platform
// code runs above it unchanged.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/host.h"

namespace host {

class TestHost final : public Host {
  public:
    // --- what the test scripts ---
    void QueueWindowEvent(WindowEventKind kind, bool fullscreenNow = false) {
        windowEvents.push_back({kind, fullscreenNow});
    }
    void QueueKey(std::uint8_t scanCode, bool down) { keyEvents.push_back({scanCode, down, now}); }
    void QueueKeyTap(std::uint8_t scanCode) {
        QueueKey(scanCode, true);
        QueueKey(scanCode, false);
    }
    // A key that comes by itself at `atMs` on the scripted clock: it is handed out once the
    // clock has reached that time, and a wait for events ends there.
    void ScheduleKey(std::uint8_t scanCode, bool down, std::uint32_t atMs) {
        scheduledKeys.push_back({scanCode, down, atMs});
    }
    void SetTime(std::uint32_t ms) { now = ms; }
    void Advance(std::uint32_t ms) { now += ms; }

    // Runs whenever the program blocks for a window event and none is queued; it may queue
    // one. Without it (or when it queues nothing) a blocking wait fails the test loudly
    // instead of hanging.
    std::function<void(TestHost&)> onWaitWindowEvent;
    // Runs whenever the program waits for events and none is pending, before the clock moves;
    // it may queue some.
    std::function<void(TestHost&)> onWaitForEvents;
    // Runs after every presented frame, with the number of frames presented so far.
    std::function<void(TestHost&)> onPresent;
    // Runs on every key read, before the queued events are handed out.
    std::function<void(TestHost&)> onKeyRead;
    // Runs on every clock read, before the time is handed out; lets a test move time along
    // inside a loop that only polls the clock.
    std::function<void(TestHost&)> onClockRead;

    // --- what the test inspects ---
    std::uint32_t now = 0;
    std::int64_t calendarSeconds = 1'000'000'000;
    std::deque<WindowEvent> windowEvents;
    std::deque<KeyEvent> keyEvents;
    std::deque<KeyEvent> scheduledKeys;  // in the order of their times
    bool windowCreated = false;
    bool failDisplay = false;
    bool failWindowCreation = false;
    bool cursorVisible = true;
    bool fullscreen = true;
    std::string windowTitle;
    std::vector<std::uint16_t> lastFrame;  // 640x480, tightly packed
    PixelLayout lastFrameLayout = PixelLayout::Rgb565;
    int framesPresented = 0;
    int retraceWaits = 0;
    std::vector<std::pair<std::string, std::string>> messageBoxes;  // text, caption
    AudioPullFn audioPull = nullptr;
    void* audioUser = nullptr;
    bool audioStarted = false;
    bool failAudioStart = false;
    int audioLockDepth = 0;
    // The longest time the audio lock was held, on the machine's own clock (not `now`): what
    // the audio thread of a real device would have waited at most.
    std::chrono::steady_clock::duration longestAudioLock{};
    std::chrono::steady_clock::time_point audioLockTaken;
    std::uint32_t totalSleptMs = 0;
    int eventWaits = 0;               // calls of WaitForEvents
    std::uint32_t totalWaitedMs = 0;  // scripted time those waits let pass

    // Pulls `frames` stereo frames from the program's audio output, as the device would.
    std::vector<std::int16_t> PullAudio(int frames);

    // --- Host ---
    bool OpenDisplay() override { return !failDisplay; }
    bool CreateMainWindow(const char* title, int width, int height) override;
    void DestroyMainWindow() override { windowCreated = false; }
    void SetCursorVisible(bool visible) override { cursorVisible = visible; }
    void SetFullscreen(bool fullscreenWanted) override { fullscreen = fullscreenWanted; }
    bool PollWindowEvent(WindowEvent& event) override;
    void WaitWindowEvent() override;
    // Returns at once when a key or window event is pending; otherwise moves the clock on to
    // the next scheduled key or by `timeoutMs`, whichever comes first.
    void WaitForEvents(std::uint32_t timeoutMs) override;
    void PostCloseRequest() override { QueueWindowEvent(WindowEventKind::CloseRequested); }
    std::size_t ReadKeyEvents(KeyEvent* out, std::size_t max) override;
    void PresentFrame(const std::uint16_t* pixels, int pitchBytes, PixelLayout layout,
                      bool waitRetrace) override;
    void WaitRetrace() override { ++retraceWaits; }
    bool StartAudio(AudioPullFn pull, void* user) override;
    void StopAudio() override;
    void LockAudio() override {
        if (audioLockDepth++ == 0) audioLockTaken = std::chrono::steady_clock::now();
    }
    void UnlockAudio() override {
        if (--audioLockDepth == 0) {
            longestAudioLock =
                std::max(longestAudioLock, std::chrono::steady_clock::now() - audioLockTaken);
        }
    }
    std::uint32_t Milliseconds() override {
        if (onClockRead) onClockRead(*this);
        return now;
    }
    std::int64_t CalendarSeconds() override { return calendarSeconds; }
    void Sleep(std::uint32_t ms) override {
        now += ms;
        totalSleptMs += ms;
    }
    void ShowMessageBox(const char* text, const char* caption) override {
        messageBoxes.emplace_back(text, caption);
    }
    [[noreturn]] void Exit(int status) override;

  private:
    // Moves the scheduled keys whose time has come into the queue.
    void DeliverDueKeys();
};

}  // namespace host
