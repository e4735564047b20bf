// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The SDL host on a real X server, with and without a window manager, as the screen shows it:
// full screen covering the whole screen with the frame integer-scaled and centred, Alt+Enter
// both ways, and the frame shown again after a resize or an uncovering while nothing flips,
// through the software renderer and through OpenGL. The X server is started by
// tests/platform/host/sdl/e2e_desktops.sh, which sets BRAKMOOR_TEST_X11 (to "bare" or "openbox");
// without it these tests are skipped.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/host/sdl/sdl_host.h"
#include "sdl_fixture.h"
#include "shown_frame.h"
#include "x11_screen.h"

namespace {

using host::FrameRect;
using x11_screen::Geometry;

class SdlX11DesktopTest : public sdl_fixture::SdlHostTest<::testing::TestWithParam<const char*>> {
  protected:
    // On the X server's own driver; each test opens the display itself.
    SdlX11DesktopTest() : SdlHostTest({.videoDriver = "x11", .openDisplay = false}) {}
    void SetUp() override {
        if (std::getenv("BRAKMOOR_TEST_X11") == nullptr) {
            GTEST_SKIP() << "needs an X server; e2e_desktops.sh beside this test runs these";
        }
        SdlHostTest::SetUp();
        setenv("SDL_RENDER_DRIVER", GetParam(), 1);
        ASSERT_TRUE(screen.Open());
        ASSERT_EQ(screen.Size(), (Geometry{0, 0, 1280, 1024})) << "the script's screen";
    }
    void TearDown() override {
        SdlHostTest::TearDown();
        unsetenv("SDL_RENDER_DRIVER");
    }

    void Open(bool windowed) {
        if (windowed) setenv("BRAKMOOR_WINDOWED", "1", 1);
        ASSERT_TRUE(sdlHost.OpenDisplay());
        ASSERT_TRUE(sdlHost.CreateMainWindow("Brakmoor", kFrameWidth, kFrameHeight));
        window = shown_frame::GameWindow();
        ASSERT_NE(window, nullptr);
        SDL_RendererInfo info{};
        ASSERT_EQ(SDL_GetRendererInfo(SDL_GetRenderer(window), &info), 0);
        ASSERT_STREQ(info.name, GetParam()) << "the renderer asked for is not the one in use";
        const auto frame = shown_frame::Quadrants(PixelLayout::Rgb565);
        sdlHost.PresentFrame(frame.data(), kFrameWidth * 2, PixelLayout::Rgb565, false);
    }

    // What the screen shows where the frame should fill `where` inside the game's window
    // `window`: empty when it does.
    std::string ScreenProblems(FrameRect where, const Geometry& window) {
        const x11_screen::Picture picture = screen.Capture();
        if (picture.width == 0) return "the screen could not be read";
        return shown_frame::PlacementProblems([&](int x, int y) { return picture.At(x, y); }, where,
                                              {window.x, window.y, window.width, window.height});
    }

    // Runs the pause loop's step (read the keys, flip nothing) until `problems` has none, for
    // at most 20 seconds; returns the last problems seen.
    std::string WaitUntilRight(const std::function<std::string()>& problems) {
        std::string last;
        const Uint32 start = SDL_GetTicks();
        do {
            host::KeyEvent events[16];
            sdlHost.ReadKeyEvents(events, 16);
            screen.Sync();
            last = problems();
            if (last.empty()) return last;
            SDL_Delay(20);
        } while (SDL_GetTicks() - start < 20000);
        return last;
    }

    // The frame at `scale` in the game's window, `inside` its top-left corner.
    std::function<std::string()> FrameInWindow(Geometry expected, FrameRect inside) {
        return [this, expected, inside] {
            const Geometry g = screen.WindowGeometry(window);
            if (!(g.width == expected.width && g.height == expected.height) ||
                (expected.x >= 0 && !(g == expected))) {
                return "the window is " + g.Describe() + ", not " + expected.Describe();
            }
            return ScreenProblems({g.x + inside.x, g.y + inside.y, inside.width, inside.height}, g);
        };
    }

    void PushAltEnter() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.windowID = SDL_GetWindowID(window);
        e.key.keysym.scancode = SDL_SCANCODE_RETURN;
        e.key.keysym.mod = KMOD_LALT;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }

    SDL_Window* window = nullptr;
    x11_screen::Screen screen;
};

constexpr Geometry kWholeScreen{0, 0, 1280, 1024};
constexpr FrameRect kTwiceCentred{0, 32, 1280, 960};
constexpr int kAnywhere = -1;

TEST_P(SdlX11DesktopTest, FullScreenCoversTheScreenAndAltEnterSwitchesBothWays) {
    Open(false);
    EXPECT_EQ(WaitUntilRight(FrameInWindow(kWholeScreen, kTwiceCentred)), "") << "full screen";

    PushAltEnter();
    EXPECT_EQ(WaitUntilRight(FrameInWindow({kAnywhere, kAnywhere, 640, 480}, {0, 0, 640, 480})), "")
        << "in a window";

    PushAltEnter();
    EXPECT_EQ(WaitUntilRight(FrameInWindow(kWholeScreen, kTwiceCentred)), "")
        << "full screen again";
}

TEST_P(SdlX11DesktopTest, AResizedOrUncoveredWindowShowsTheFrameWithoutAFlip) {
    Open(true);
    ASSERT_EQ(WaitUntilRight(FrameInWindow({kAnywhere, kAnywhere, 640, 480}, {0, 0, 640, 480})),
              "");

    SDL_SetWindowSize(window, 1000, 900);
    ASSERT_EQ(
        WaitUntilRight(FrameInWindow({kAnywhere, kAnywhere, 1000, 900}, {180, 210, 640, 480})), "")
        << "resized";

    // Another window over the middle of the game's, then gone: the game's must paint again.
    const Geometry game = screen.WindowGeometry(window);
    const unsigned long cover = screen.Cover(game.x + 100, game.y + 100, 800, 700, 0xFF00FF);
    ASSERT_EQ(WaitUntilRight([&] {
                  return ScreenProblems({game.x + 180, game.y + 210, 640, 480}, game).empty()
                             ? "the covering window does not show"
                             : "";
              }),
              "");
    screen.Uncover(cover);
    EXPECT_EQ(
        WaitUntilRight(FrameInWindow({kAnywhere, kAnywhere, 1000, 900}, {180, 210, 640, 480})), "")
        << "uncovered";
}

INSTANTIATE_TEST_SUITE_P(BothTexturePaths, SdlX11DesktopTest,
                         ::testing::Values("software", "opengl"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
