// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The sound layer's process-wide state, shared by its files. One instance for the process:
// made by dsInit, released by dsShutdown, except the stream state, which outlives the device.
#pragma once

#include "platform/winapi/dsound.h"
#include "sound/wave_loader.h"

inline constexpr int kEffectSlots = 5;

extern IDirectSound* soundDevice;
extern bool streamingEnabled;
extern StreamBuffer* musicStream;
extern IDirectSoundBuffer* effectTable[kEffectSlots];
// STREAM_PLAYING when the process starts; only SND_SHUTDOWN puts it back there.
extern int streamState;
