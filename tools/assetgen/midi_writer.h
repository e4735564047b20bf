// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Standard MIDI File output of a score: format 1, a tempo track, then one track per part.
#pragma once

#include "file_writers.h"
#include "score.h"

namespace gen {

Bytes EncodeMidi(const Score& score);

}  // namespace gen
