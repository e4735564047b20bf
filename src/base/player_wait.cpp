// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "base/player_wait.h"

#include "platform/winapi/window.h"

bool CloseRequested() {
    // The request stays queued for the message loop, which serves it once the frame ends.
    MSG msg{};
    return PeekMessageA(&msg, nullptr, WM_CLOSE, WM_CLOSE, PM_NOREMOVE) != FALSE;
}

bool WaitForPlayer(DWORD timeoutMs) {
    if (CloseRequested()) return true;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs, QS_ALLINPUT);
    return CloseRequested();
}
