// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// What shapes a game on this machine besides the player's input, for a recording's header: a
// replay on a machine that differs names the first difference when it diverges.
#pragma once

#include <vector>

#include "platform/host/replay/recording_file.h"

// Describes the game folder (the working folder): a hash of the game's data in grp/ and sfx/,
// the soundfont MIDI music would load, the disc's tracks in cd/ with their lengths, and the
// music source the game starts with.
std::vector<replay::MachineFact> DescribeThisMachine();
