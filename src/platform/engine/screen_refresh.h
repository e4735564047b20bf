// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Drawing straight onto the visible surface (the menu, the options page, the key test) must
// reach the screen as it would on real hardware, where the primary surface is the screen.
// The display stand-in registers how to show a changed primary surface; the keyboard stand-in
// asks for it before every read, so whatever was drawn is on screen within one keyboard poll.
#pragma once

namespace platform {

using ScreenRefreshFn = void (*)();

// Installs (or, with nullptr, removes) the function that shows pending primary-surface drawing.
void SetScreenRefresh(ScreenRefreshFn refresh);
// Runs the installed function, if any.
void RefreshScreen();

}  // namespace platform
