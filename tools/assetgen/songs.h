// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The game's music: the streamed tune, the MIDI song and the tracks of the virtual disc.
#pragma once

#include <vector>

#include "score.h"

namespace gen {

Score StreamedTune();             // the looping wave music
Score MidiSong();                 // the General MIDI song
std::vector<Score> DiscTracks();  // track 1, 2, 3 of the disc

}  // namespace gen
