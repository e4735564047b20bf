// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The window mode on the SDL host: the mode asked for before the window opens, and Alt+Enter
// reported upwards as a mode change so the player's choice can be kept.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/host/sdl/sdl_host.h"
#include "sdl_fixture.h"

namespace {

void PushAltEnter(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = SDL_SCANCODE_RETURN;
    e.key.keysym.mod = KMOD_LALT;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

TEST(SdlWindowModeTest, AltEnterIsReportedWithTheModeItSwitchedTo) {
    for (bool startFullscreen : {false, true}) {
        host::SdlHost sdlHost;
        const sdl_fixture::HostOptions options;
        ASSERT_NO_FATAL_FAILURE(sdl_fixture::StartHost(sdlHost, options));
        sdlHost.SetFullscreen(startFullscreen);
        ASSERT_TRUE(sdlHost.CreateMainWindow("Brakmoor", kFrameWidth, kFrameHeight));
        host::WindowEvent event{};
        while (sdlHost.PollWindowEvent(event)) {
            EXPECT_NE(event.kind, host::WindowEventKind::ModeChanged) << "nothing switched yet";
        }
        for (bool expected : {!startFullscreen, startFullscreen}) {
            PushAltEnter(true);
            PushAltEnter(false);
            host::KeyEvent keys[4];
            sdlHost.ReadKeyEvents(keys, 4);
            ASSERT_TRUE(sdlHost.PollWindowEvent(event));
            EXPECT_EQ(event.kind, host::WindowEventKind::ModeChanged);
            EXPECT_EQ(event.fullscreen, expected);
        }
        sdl_fixture::StopHost(sdlHost, options);
    }
}

}  // namespace
