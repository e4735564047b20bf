// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The size of the audio output's buffer, in sample frames: small for little delay between a
// shot and its sound, larger for systems whose sound crackles because the audio thread cannot
// keep up. Chosen once at start from the environment variable BRAKMOOR_AUDIO_BUFFER.
#pragma once

#include <string>

namespace host {

inline constexpr int kDefaultAudioBufferFrames = 512;
inline constexpr int kSmallestAudioBufferFrames = 256;
inline constexpr int kLargestAudioBufferFrames = 8192;

// The buffer size `value` names: a power of two from 256 to 8192, in decimal. Null or empty
// gives the default; anything else gives the default and sets `warning` to one line (without
// its line feed) saying so.
int AudioBufferFramesFrom(const char* value, std::string& warning);

}  // namespace host
