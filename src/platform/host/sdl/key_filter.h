// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Which SDL key events the game's keyboard sees.
#pragma once

#include <SDL.h>

namespace host {

enum class KeyRoute {
    ToGame,            // passed on with its scan code
    SwitchWindowMode,  // Alt+Enter pressed: the host switches between full screen and a window
    Dropped,           // auto-repeat, or a key with no scan code
};

// Auto-repeats are dropped, and so is every key the keyboard has no scan code for. The one
// key-down the game never sees is Enter (either one) pressed while Alt is held; every key-up
// passes, so a key released while Alt happens to be held is never left down.
KeyRoute RouteKey(SDL_Scancode key, bool down, bool repeat, bool altHeld);

}  // namespace host
