// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The SDL host's wait for events on the dummy video driver: it sleeps until a key or a window
// event is queued and leaves it queued, a close signal (SIGTERM, SIGINT, SIGHUP) becomes a
// close request that also ends a wait, and the screensaver may start only while the game waits.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "platform/host/sdl/sdl_host.h"
#include "sdl_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

class SdlWaitingTest : public sdl_fixture::SdlHostTest<> {
  protected:
    SdlWaitingTest() : SdlHostTest({.windowed = true, .createWindow = true}) {}

    // How long WaitForEvents(timeoutMs) took, in milliseconds.
    long TimedWait(std::uint32_t timeoutMs) {
        const auto from = Clock::now();
        sdlHost.WaitForEvents(timeoutMs);
        return static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - from).count());
    }

    void Present() {
        sdlHost.PresentFrame(frame.data(), kFrameWidth * 2, PixelLayout::Rgb565, false);
    }

    std::vector<std::uint16_t> frame =
        std::vector<std::uint16_t>(static_cast<std::size_t>(kFrameWidth) * kFrameHeight, 0);
};

TEST_F(SdlWaitingTest, SleepsUntilTheTimeOutWhenNothingComes) {
    EXPECT_GE(TimedWait(300), 290);
}

TEST_F(SdlWaitingTest, AQueuedKeyEndsTheWaitAndStaysQueued) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_P;
    key.key.state = SDL_PRESSED;
    std::thread presser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        SDL_PushEvent(&key);
    });
    EXPECT_LT(TimedWait(5000), 2000);
    presser.join();
    host::KeyEvent events[4];
    ASSERT_EQ(sdlHost.ReadKeyEvents(events, 4), 1u);
    EXPECT_EQ(events[0].scanCode, 0x19);
    EXPECT_TRUE(events[0].down);
}

TEST_F(SdlWaitingTest, EachCloseSignalBecomesACloseRequestAndEndsAWait) {
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        // From another thread, as a signal to the process may land on any of its threads.
        std::thread sender([signalNumber] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            kill(getpid(), signalNumber);
        });
        EXPECT_LT(TimedWait(5000), 1000);
        sender.join();
        host::WindowEvent event{};
        ASSERT_TRUE(sdlHost.PollWindowEvent(event));
        EXPECT_EQ(event.kind, host::WindowEventKind::CloseRequested);
        EXPECT_FALSE(sdlHost.PollWindowEvent(event)) << "one signal, one request";
        // The game has heard it; the host takes the next signal as a new request.
        sdlHost.Shutdown();
        ASSERT_TRUE(sdlHost.OpenDisplay());
        ASSERT_TRUE(sdlHost.CreateMainWindow("Brakmoor", kFrameWidth, kFrameHeight));
        while (sdlHost.PollWindowEvent(event)) {
        }
    }
}

TEST_F(SdlWaitingTest, TheScreensaverMayStartOnlyWhileTheGameWaits) {
    Present();
    Present();
    EXPECT_FALSE(SDL_IsScreenSaverEnabled()) << "playing";
    sdlHost.WaitForEvents(0);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "paused or in the menu";
    Present();
    sdlHost.WaitForEvents(0);
    Present();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "a menu drawing between its waits";
    Present();
    EXPECT_FALSE(SDL_IsScreenSaverEnabled()) << "playing again";
    sdlHost.PostCloseRequest();
    sdlHost.WaitWindowEvent();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "in the background";
}

}  // namespace
