// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The music players as the program starts them, for tests that start them.
#pragma once

// Nothing opened, nothing remembered: the MIDI and CD players, the media devices, the AutoPlay
// key and the registry as at program load.
void ForgetMusicPlayers();
