// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Where the game's waiting loops (the pause, the menu, the options page, the key test) sleep
// between looks at the keyboard, instead of spinning a core, and how every waiting loop hears
// that the window has been asked to close.
#pragma once

#include "platform/winapi/win_types.h"

// The menu, the key test and the pause wake at least this often: often enough for the streamed
// music, whose buffer halves last a second each, and seldom enough to cost next to nothing.
inline constexpr DWORD kPlayerWaitMs = 100;

// Sleeps until a key or a window event comes or `timeoutMs` have passed. True when the window
// has been asked to close: the caller leaves its loop at once, and the message loop closes the
// game (music stopped, settings saved) as soon as the frame it is in has ended.
bool WaitForPlayer(DWORD timeoutMs);
// True when a close request waits in the window's queue.
bool CloseRequested();
