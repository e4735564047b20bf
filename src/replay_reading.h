// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The start of every replay, whatever host shows it: the recording read and checked, and the
// display set up in the pixel layout it was made with.
#pragma once

#include <optional>

#include "platform/host/replay/recording_file.h"

// Reads the recording in `path`. Says on stderr why it cannot be replayed (and returns nothing),
// or what is odd about it (another game version, cut short) and goes on.
std::optional<replay::Recording> ReadRecordingForReplay(const char* path);
