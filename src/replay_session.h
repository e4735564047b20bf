// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// One game on the SDL host, played and written to a recording, or replayed from one.
#pragma once

#include <optional>

// Plays as usual and records the game into `path`. Returns the game's exit status, or 2 when
// the file cannot be created. `fullscreen`: the command line's window mode, if it gave one.
int RecordGame(const char* path, std::optional<bool> fullscreen);
// Replays the recording in `path`: 0 when every check value matched, 3 when the game took
// another course, 4 when the recording was cut short and matched up to its last whole frame,
// 2 when the file cannot be replayed. `fast`: as fast as the machine goes, without sound;
// without a display it runs on SDL's dummy video driver. The game plays in a scratch folder
// that sees the game's data, so that what it writes (a screenshot) stays out of the player's.
int ReplayGame(const char* path, bool fast, std::optional<bool> fullscreen);
