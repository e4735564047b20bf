// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Watches the allocations of a test binary made through operator new: how many there were and
// how many blocks were given back, and a limit on the size of one allocation. An allocation
// beyond the limit writes "allocation of N bytes beyond the limit" to stderr and ends the
// process with status 3, so a death test that expects the game's own fatal message (status 1)
// fails when the code under test asks for more than the limit first. Linking this file into a
// test binary replaces its global operator new and delete.
#pragma once

#include <cstddef>

namespace allocation_watch {

// 0 lifts the limit.
void SetLimit(std::size_t bytes);
std::size_t Allocations();
std::size_t Frees();

}  // namespace allocation_watch
