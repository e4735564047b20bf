// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// One game on the SDL host, played and written to a recording, or replayed from one.
#pragma once

// Plays as usual and records the game into `path`. Returns the game's exit status, or 2 when
// the file cannot be created.
int RecordGame(const char* path);
// Replays the recording in `path`: 0 when every check value matched, 3 when the game took
// another course, 2 when the file cannot be replayed. `fast`: as fast as the machine goes,
// without sound; without a display it runs on SDL's dummy video driver.
int ReplayGame(const char* path, bool fast);
