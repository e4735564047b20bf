// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "base/fatal_error.h"

#include "platform/winapi/window.h"

void ReportFatalError(const char* text, const char* caption) {
    ShowCursor(TRUE);
    MessageBoxA(GetMainWindow(), text, caption, MB_ICONERROR);
    // The quit message is posted, but ExitProcess ends the process before any message loop can
    // serve it.
    PostQuitMessage(0);
    ExitProcess(1);
}
