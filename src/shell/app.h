// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The application shell: the window, the message loop and the start, frame and stop
// sequences that drive every subsystem.
#pragma once

#include "platform/winapi/window.h"

extern HWND mainWindow;
extern DWORD appActive;

// Registers the class, creates the window, starts the game and runs the message loop until
// the quit message; returns the quit message's exit code (0 when the window cannot be made).
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, const char* commandLine,
            int showCommand);

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void AppStartup();
void AppFrame();
void AppShutdown();

// The loop of WinMain: one waiting message per pass, else a frame while active, else a
// blocking wait. Returns the quit message's wParam. `frame` is AppFrame in the game.
int RunMessageLoop(void (*frame)());
