// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// SDL scancodes to the keyboard scan-code numbering the game binds keys with.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace host {

// The game's scan code for an SDL key, or 0 for a key the game's keyboard does not know.
std::uint8_t ScanCodeForSdlKey(SDL_Scancode key);

}  // namespace host
