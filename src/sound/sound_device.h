// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The sound device, the streamed music's command dispatcher and the effect voices.
#pragma once

class IDirectSound;

inline constexpr int SND_UPDATE = 4;
inline constexpr int SND_PAUSE = 5;
inline constexpr int SND_RESUME = 6;
inline constexpr int SND_STOP = 7;
inline constexpr int SND_SHUTDOWN = 8;

inline constexpr int SFX_THRUST = 0;
inline constexpr int SFX_FIRE = 1;
inline constexpr int SFX_EXPLOSION_BIG = 2;
inline constexpr int SFX_EXPLOSION_LAST = 3;
inline constexpr int SFX_SAMPLE = 4;

// Creates the device, ties it to the main window and loads the music stream and the five
// effects. With `streamingEnabled` false the dispatcher ignores every command.
void dsInit(bool streamingEnabled);
// Takes one command for the music stream: SND_UPDATE keeps it fed, SND_PAUSE/SND_RESUME,
// SND_STOP for good, SND_SHUTDOWN to drop the device. Any other code is fatal.
void dsStreamingProcess(int command);
// Releases the stream, the effects and the device. Harmless without a device.
void dsShutdown();
// Plays an effect slot; `loop` and `overlap` decide what happens while it already sounds.
void dsPlaySound(int slot, bool loop, bool overlap);

// The device while there is one, else null; the wave loader makes its buffers on it.
IDirectSound* dsGetDevice();
// The loading step of dsInit: the music stream, then the effects in slot order.
void dsLoadSounds();
// The release step of dsShutdown: the stream (its file, its buffer), then the effects.
void dsReleaseSounds();
