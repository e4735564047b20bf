// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Whether a window manager looks after the game's window.
#pragma once

#include <SDL.h>

namespace host {

// False only when SDL shows its windows on an X server that no window manager runs on (a bare
// X session, a kiosk): nobody there acts on a request for full screen, so a window stays at its
// first size while SDL draws as if it covered the screen. On any other window system (Wayland,
// SDL's dummy driver) the answer is true. Asked after SDL's video is up, before the window is
// made: a full-screen window is best created full screen.
bool WindowManagerRuns();

}  // namespace host
