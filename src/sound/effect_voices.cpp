// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "sound/effect_voices.h"

#include "sound/sound_device.h"
#include "sound/sound_failure.h"
#include "sound/sound_state.h"

IDirectSoundBuffer* dsGetSound(int slot) {
    // Outside the table (or before the device exists) there is no voice to play.
    if (slot < 0 || slot >= kEffectSlots) return nullptr;
    return effectTable[slot];
}

void dsPlaySound(int slot, bool loop, bool overlap) {
    IDirectSoundBuffer* voice = dsGetSound(slot);
    if (voice == nullptr) return;
    DWORD status = 0;
    if (overlap) {
        voice->GetStatus(&status);
        if (status == DSBSTATUS_PLAYING) {
            // Sounding once already: a second voice on the same samples, which the device
            // frees once it has played out.
            IDirectSoundBuffer* second = nullptr;
            if (dsGetDevice()->DuplicateSoundBuffer(voice, &second) == DS_OK) {
                second->Play(0, 0, 0);
            }
        } else {
            voice->Play(0, 0, 0);
        }
    } else if (!loop) {
        voice->Play(0, 0, 0);
    } else {
        voice->GetStatus(&status);
        if (status != (DSBSTATUS_PLAYING | DSBSTATUS_LOOPING)) {
            voice->Play(0, 0, DSBPLAY_LOOPING);
        }
    }
}

HRESULT dsSetStreamVolume(int level) {
    if (musicStream == nullptr) return DSERR_UNINITIALIZED;
    return musicStream->buffer->SetVolume(level);
}

void dsSetVolume(int system, int level) {
    if (system == 1) {
        dsSetStreamVolume(level);
        return;
    }
    for (int slot = 0; slot < kEffectSlots; ++slot) {
        IDirectSoundBuffer* voice = effectTable[slot];
        if (voice == nullptr) continue;
        const HRESULT result = voice->SetVolume(level);
        if (result != DS_OK) dsReportError(result, "Set Volume FAILED!!");
    }
}
