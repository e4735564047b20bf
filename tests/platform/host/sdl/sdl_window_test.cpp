// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The SDL host's window on the dummy video driver: its smallest size, the frame integer-scaled
// and letterboxed in any size, full screen and Alt+Enter both ways, and the last frame shown
// again whenever the window needs it while the game flips nothing (the pause, the menu, the key
// test, the options page, an inactive window).
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <vector>

#include "platform/host/sdl/sdl_host.h"
#include "sdl_fixture.h"
#include "shown_frame.h"

namespace {

using host::FrameRect;

class SdlWindowTest : public sdl_fixture::SdlHostTest<> {
  protected:
    // Each test opens the display itself, full screen or in a window.
    SdlWindowTest() : SdlHostTest({.openDisplay = false}) {}

    // Opens the window and shows the quadrant frame once.
    void Open(bool windowed) {
        if (windowed) {
            setenv("BRAKMOOR_WINDOWED", "1", 1);
        } else {
            unsetenv("BRAKMOOR_WINDOWED");
        }
        ASSERT_TRUE(sdlHost.OpenDisplay());
        ASSERT_TRUE(sdlHost.CreateMainWindow("Brakmoor", kFrameWidth, kFrameHeight));
        window = shown_frame::GameWindow();
        ASSERT_NE(window, nullptr);
        const auto frame = shown_frame::Quadrants(PixelLayout::Rgb565);
        sdlHost.PresentFrame(frame.data(), kFrameWidth * 2, PixelLayout::Rgb565, false);
    }

    // The pause loop's step: read the keys, flip nothing.
    void ReadKeys() {
        host::KeyEvent events[16];
        sdlHost.ReadKeyEvents(events, 16);
    }

    std::string Problems(FrameRect where) {
        const auto picture = shown_frame::ReadRenderer(SDL_GetRenderer(window));
        if (picture.width == 0) return "the picture could not be read";
        return shown_frame::PlacementProblems([&](int x, int y) { return picture.At(x, y); }, where,
                                              {0, 0, picture.width, picture.height});
    }

    static void PushAltEnter() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.scancode = SDL_SCANCODE_RETURN;
        e.key.keysym.mod = KMOD_LALT;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }

    SDL_Window* window = nullptr;
};

TEST_F(SdlWindowTest, TheWindowCannotBeMadeSmallerThanTheFrame) {
    Open(true);
    int width = 0;
    int height = 0;
    SDL_GetWindowMinimumSize(window, &width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    SDL_SetWindowSize(window, 500, 400);
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_GE(width, 640);
    EXPECT_GE(height, 480);
}

TEST_F(SdlWindowTest, AResizedWindowShowsTheWholeFrameScaledWithoutAFlip) {
    struct SizeCase {
        int width;
        int height;
        FrameRect where;
    };
    const SizeCase cases[] = {
        {1300, 1000, {10, 20, 1280, 960}},  // twice, bars all round
        {800, 700, {80, 110, 640, 480}},    // once, bars all round
        {1920, 960, {320, 0, 1280, 960}},   // twice, bars at the sides only
        {640, 480, {0, 0, 640, 480}},
    };
    Open(true);
    for (const SizeCase& c : cases) {
        SDL_SetWindowSize(window, c.width, c.height);
        ReadKeys();
        EXPECT_EQ(Problems(c.where), "") << c.width << "x" << c.height;
    }
}

TEST_F(SdlWindowTest, AnUncoveredWindowShowsTheLastFrameAgainWhereverTheGameWaits) {
    struct WaitCase {
        const char* where;
        std::function<void(host::SdlHost&)> wait;
    };
    const WaitCase waits[] = {
        {"the pause reading keys",
         [](host::SdlHost& h) {
             host::KeyEvent events[4];
             h.ReadKeyEvents(events, 4);
         }},
        {"the menu waiting for the retrace", [](host::SdlHost& h) { h.WaitRetrace(); }},
        {"the options page sleeping", [](host::SdlHost& h) { h.Sleep(1); }},
        {"the message loop", [](host::SdlHost& h) {
             host::WindowEvent event{};
             while (h.PollWindowEvent(event)) {
             }
         }}};
    Open(true);
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    for (const WaitCase& w : waits) {
        // Whatever covered the window left its own picture there.
        SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        ASSERT_NE(Problems({0, 0, 640, 480}), "");
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_EXPOSED;
        e.window.windowID = SDL_GetWindowID(window);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        w.wait(sdlHost);
        EXPECT_EQ(Problems({0, 0, 640, 480}), "") << w.where;
    }
}

TEST_F(SdlWindowTest, FullScreenAndAltEnterBothWays) {
    Open(false);
    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    ASSERT_EQ(desktop.w, 1024) << "the dummy driver's desktop";
    const FrameRect centred{192, 144, 640, 480};
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    EXPECT_EQ(Problems(centred), "");

    PushAltEnter();
    host::KeyEvent events[4];
    EXPECT_EQ(sdlHost.ReadKeyEvents(events, 4), 1u) << "only Enter's key-up reaches the game";
    EXPECT_FALSE(events[0].down);
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(width, 640) << "a window started full screen leaves it at the frame's size";
    EXPECT_EQ(height, 480);
    EXPECT_EQ(Problems({0, 0, 640, 480}), "") << "in a window";

    PushAltEnter();
    sdlHost.ReadKeyEvents(events, 4);
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    EXPECT_EQ(Problems(centred), "") << "full screen again";
}

}  // namespace
