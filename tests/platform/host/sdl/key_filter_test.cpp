// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// What the SDL host keeps from the game: auto-repeats, keys without a scan code, and the
// Alt+Enter press that switches the window mode; never a key-up.
#include "platform/host/sdl/key_filter.h"

#include <gtest/gtest.h>

namespace {

using host::KeyRoute;
using host::RouteKey;

struct RouteCase {
    SDL_Scancode key;
    bool down;
    bool repeat;
    bool alt;
    KeyRoute expected;
};

const RouteCase kCases[] = {
    {SDL_SCANCODE_RETURN, true, false, true, KeyRoute::SwitchWindowMode},
    {SDL_SCANCODE_KP_ENTER, true, false, true, KeyRoute::SwitchWindowMode},
    // Enter let go of while Alt is held must reach the game, or it stays down for good.
    {SDL_SCANCODE_RETURN, false, false, true, KeyRoute::ToGame},
    {SDL_SCANCODE_KP_ENTER, false, false, true, KeyRoute::ToGame},
    {SDL_SCANCODE_RETURN, true, false, false, KeyRoute::ToGame},
    {SDL_SCANCODE_SPACE, true, false, true, KeyRoute::ToGame},
    {SDL_SCANCODE_LALT, false, false, true, KeyRoute::ToGame},
    {SDL_SCANCODE_RETURN, true, true, true, KeyRoute::Dropped},
    {SDL_SCANCODE_UP, true, true, false, KeyRoute::Dropped},
    {SDL_SCANCODE_F16, true, false, false, KeyRoute::Dropped},
    {SDL_SCANCODE_F16, false, false, false, KeyRoute::Dropped},
    {SDL_SCANCODE_F13, true, false, false, KeyRoute::ToGame},
};

TEST(RouteKey, OnlyTheAltEnterPressRepeatsAndUnknownKeysStayFromTheGame) {
    for (const RouteCase& c : kCases) {
        EXPECT_EQ(RouteKey(c.key, c.down, c.repeat, c.alt), c.expected)
            << SDL_GetScancodeName(c.key) << (c.down ? " down" : " up")
            << (c.repeat ? " repeated" : "") << (c.alt ? " with Alt" : "");
    }
}

}  // namespace
