// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/sdl/key_filter.h"

#include "platform/host/sdl/sdl_key_map.h"

namespace host {

KeyRoute RouteKey(SDL_Scancode key, bool down, bool repeat, bool altHeld) {
    // Repeats are dropped first, so holding Alt+Enter switches the window mode once rather than
    // once per repeat.
    if (repeat) return KeyRoute::Dropped;
    if (down && altHeld && (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER)) {
        return KeyRoute::SwitchWindowMode;
    }
    // Scan code 0 means the game's keyboard has no such key; it drops key-downs and key-ups alike.
    return ScanCodeForSdlKey(key) != 0 ? KeyRoute::ToGame : KeyRoute::Dropped;
}

}  // namespace host
