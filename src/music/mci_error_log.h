// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The music error log: before a music player ends the program on a failed device command, the
// failure goes into a small file in the working directory, one per music system, so that it can
// be read after the message box has closed the game.
#pragma once

#include <string>

inline constexpr int MCI_LOG_MIDI = 1;  // "midiError.log"
inline constexpr int MCI_LOG_CD = 2;    // "cdError.log"

// Replaces the log of `system` with `text` (which ends with a line feed), "Error:  " and the
// device's text for `code`. A code without a text, or an unknown system, ends the program.
void mciLogError(const char* text, int system, int code);

// A music file that cannot play, in one line naming the file and what failed: on stderr, and
// into the log of `system`. The first line of a run starts the log afresh, later ones follow
// it, so the log shows this run's files; a failure logged later replaces them all.
void mciLogFileProblem(const std::string& line, int system);
