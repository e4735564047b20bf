// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/music_players.h"

#include "music/cd_audio.h"
#include "music/cd_autoplay.h"
#include "music/midi_music.h"
#include "platform/winapi/mci.h"
#include "platform/winapi/registry.h"

void ForgetMusicPlayers() {
    // Resets the MIDI and CD players first, then the MCI devices, the AutoPlay key and the
    // registry.
    ResetMidiMusicForTesting();
    ResetCdAudioForTesting();
    platform::ResetMciForTesting();
    ResetAutoPlayForTesting();
    platform::ResetRegistryForTesting();
}
