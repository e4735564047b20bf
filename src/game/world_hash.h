// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// One number for the whole state of the game, for the check values of a recording: two runs
// whose worlds hash alike have the same rocks, shots, explosions and ship in the same places,
// moving alike, on the same animation frames and timers, with the same score and the same
// random numbers to come.
#pragma once

#include <cstdint>

std::uint64_t WorldHash();
