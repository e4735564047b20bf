// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The effect voices and the two volume levels: one for the streamed music, one for every
// effect. dsPlaySound itself is declared with the device (sound/sound_device.h).
#pragma once

#include "platform/winapi/dsound.h"

// The buffer of an effect slot (0 to 4).
IDirectSoundBuffer* dsGetSound(int slot);
// System 1 sets the music stream's volume, any other every effect's, in hundredths of a
// decibel (0 full, -10000 silent). A failing effect volume is fatal.
void dsSetVolume(int system, int level);
// Sets the music stream buffer's volume; the platform's result.
HRESULT dsSetStreamVolume(int level);
