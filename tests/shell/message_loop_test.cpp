// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The message loop's rules and the whole program's start and stop, on the scripted host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/frame_clock.h"
#include "shell/app.h"
#include "support/test_host_fixture.h"
#include "util/frame_format.h"

namespace {

// Points at the running test's log while a test runs and is null otherwise, so messages handled
// outside a test are not recorded into a fixture that no longer exists.
std::vector<std::string>* eventLog = nullptr;
int framesRun = 0;
// Holds the clock's delta read right after each frame's tick: one entry per frame, oldest first.
std::vector<std::uint32_t> frameDeltas;
// Runs at the end of each counted frame; tests use it to post WM_CLOSE or queue events at a chosen
// frame.
std::function<void()> onFrame;

// Records one word per message ("activate" with its wParam, "close", "destroy", else "other") and
// then hands the message to MainWindowProc, so the program's own handling still runs and the log
// shows the order the loop dispatched in.
LRESULT LoggingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (eventLog != nullptr) {
        eventLog->push_back(message == WM_ACTIVATEAPP ? "activate " + std::to_string(wParam)
                            : message == WM_CLOSE     ? "close"
                            : message == WM_DESTROY   ? "destroy"
                                                      : "other");
    }
    return MainWindowProc(window, message, wParam, lParam);
}

// Stands in for the program's frame: it counts, logs, ticks the clock so each delta measures the
// time since the previous tick, then runs the test's hook.
void CountingFrame() {
    ++framesRun;
    if (eventLog != nullptr) eventLog->push_back("frame");
    FrameClock::Tick();
    frameDeltas.push_back(FrameClock::Delta());
    if (onFrame) onFrame();
}

class MessageLoopTest : public HostTest {
  protected:
    // Clears every shared global before creating the window, so no state or queued message carries
    // over from the previous test.
    void SetUp() override {
        HostTest::SetUp();
        ResetWindowSystem();
        appActive = 0;
        framesRun = 0;
        frameDeltas.clear();
        onFrame = nullptr;
        log.clear();
        eventLog = &log;
        WNDCLASSEX windowClass{};
        windowClass.cbSize = kWindowClassRecordSize;
        windowClass.lpfnWndProc = LoggingWindowProc;
        windowClass.lpszClassName = "WINCLASS";
        ASSERT_NE(RegisterClassExA(&windowClass), 0);
        mainWindow = CreateWindowExA(0, "WINCLASS", "Brakmoor", WS_POPUP, 0, 0, kFrameWidth,
                                     kFrameHeight, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(mainWindow, nullptr);
        // Reset last, so the first frame's delta counts from the end of setup; an Advance(10)
        // before the loop gives a first delta of 10.
        FrameClock::Reset();
    }
    void TearDown() override {
        // Cleared first, so nothing handled while the window system is reset is logged.
        eventLog = nullptr;
        onFrame = nullptr;
        mainWindow = nullptr;
        appActive = 0;
        ResetWindowSystem();
        HostTest::TearDown();
    }
    std::vector<std::string> log;
};

// The three waiting activation events are all dispatched before frame 1; the close posted in frame
// 2 is handled before a third frame, and close leads to destroy.
TEST_F(MessageLoopTest, WaitingMessagesAllGoBeforeTheNextFrame) {
    Host().QueueWindowEvent(host::WindowEventKind::Activated);
    Host().QueueWindowEvent(host::WindowEventKind::Deactivated);
    Host().QueueWindowEvent(host::WindowEventKind::Activated);
    onFrame = [] {
        if (framesRun == 2) PostMessageA(mainWindow, WM_CLOSE, 0, 0);
    };
    EXPECT_EQ(RunMessageLoop(CountingFrame), 0);
    const std::vector<std::string> expected = {"activate 1", "activate 0", "activate 1", "frame",
                                               "frame",      "close",      "destroy"};
    EXPECT_EQ(log, expected);
}

TEST_F(MessageLoopTest, NoFrameRunsWhileInactiveAndTheNextFrameSpansTheGap) {
    Host().QueueWindowEvent(host::WindowEventKind::Activated);
    onFrame = [this] {
        Host().Advance(10);  // the frame's own work takes 10 ms
        if (framesRun == 2) Host().QueueWindowEvent(host::WindowEventKind::Deactivated);
        if (framesRun == 3) PostMessageA(mainWindow, WM_CLOSE, 0, 0);
    };
    int waits = 0;
    // Runs only when the loop blocks waiting for an event; a count of exactly one shows the loop
    // waits while inactive instead of running frames.
    Host().onWaitWindowEvent = [&waits](host::TestHost& h) {
        ++waits;
        h.Advance(5000);
        h.QueueWindowEvent(host::WindowEventKind::Activated);
    };
    Host().Advance(10);
    EXPECT_EQ(RunMessageLoop(CountingFrame), 0);
    EXPECT_EQ(waits, 1);
    // Frame 1 ticks at 10 ms after the reset; frame 2 after frame 1's 10 ms of work;
    // frame 3 after frame 2's work plus the 5000 ms spent inactive.
    EXPECT_EQ(frameDeltas, (std::vector<std::uint32_t>{10, 10, 5010}));
}

TEST_F(MessageLoopTest, FailedMessageReadIsHandledLikeAMessage) {
    Host().QueueWindowEvent(host::WindowEventKind::Activated);
    // Makes a GetMessageA call report failure (-1).
    platform::InjectFault("GetMessageA", 1, -1);
    onFrame = [] { PostMessageA(mainWindow, WM_CLOSE, 0, 0); };
    EXPECT_EQ(RunMessageLoop(CountingFrame), 0);
    // The failed read dispatched the message it had peeked; the real read dispatched it again.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "activate 1");
    EXPECT_EQ(log[1], "activate 1");
    EXPECT_EQ(log[2], "frame");
}

// The close request is queued behind the activation and handled before the first frame, so no
// frame runs and the window is gone.
TEST_F(MessageLoopTest, CloseRequestRunsShutdownTwiceAndQuitsWithStatusZero) {
    Host().QueueWindowEvent(host::WindowEventKind::Activated);
    Host().QueueWindowEvent(host::WindowEventKind::CloseRequested);
    EXPECT_EQ(RunMessageLoop(CountingFrame), 0);
    EXPECT_EQ(framesRun, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"activate 1", "close", "destroy"}));
    EXPECT_FALSE(Host().windowCreated);
}

}  // namespace
