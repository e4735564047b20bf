// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The rules of the game as a whole: waves, the update order, the ship's replacement, the
// score and the game's own keys.
#pragma once

void StartGame();
void UpdateGame();
void EndGame();
