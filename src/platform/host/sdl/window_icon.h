// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The game's icon on its window: the same ship picture the desktop's icon theme shows.
#pragma once

#include <SDL.h>

namespace host {

// Gives `window` the game's icon; a window without it still works.
void SetGameWindowIcon(SDL_Window* window);

}  // namespace host
