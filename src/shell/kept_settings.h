// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The player's settings between runs, as the shell keeps them: read before the window opens,
// applied once the start sequence has run, written when the options page closes, when the
// window mode is switched and at a normal exit.
#pragma once

#include <optional>

// Reads the settings file and chooses the window mode the main window opens in: the command
// line's choice when it made one, then BRAKMOOR_WINDOWED, then the file. Without this call the
// shell keeps no settings at all (the game starts as designed and writes nothing).
void LoadKeptSettings(std::optional<bool> fullscreenFromCommandLine);

// Puts the kept music source and volumes in place; WinMain calls it after AppStartup.
void ApplyKeptSettings();

// Writes the current volumes, music source and window mode to the settings file.
void SaveKeptSettings();

// The player switched the window mode: it is kept from now on.
void KeepWindowMode(bool fullscreen);

// Forgets everything loaded (for tests that run the shell more than once).
void ForgetKeptSettings();
