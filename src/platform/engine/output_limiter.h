// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The last stage of the audio output: a peak limiter on the mixed stereo signal, so that no
// pile of voices ever drives the output into the rails. While the mix stays at or below the
// threshold and the limiter has fully recovered, every sample passes through unchanged, bit
// for bit: the threshold is the loudest sample one 8-bit voice can make, so any single sound
// is heard exactly as it is. A louder mix is turned down by one gain shared by both channels.
// The gain falls at once, at the very frame that needs it, so no sample passes the threshold
// (and none comes near +32767 or -32768); it holds while the loud part lasts and comes back
// smoothly once it is over.
#pragma once

#include <cstdint>

namespace platform {

class OutputLimiter {
  public:
    // The loudest output sample: a frame whose louder channel is beyond it is turned down to it.
    static constexpr std::int32_t kThreshold = 32512;

    // Limits `frames` interleaved stereo frames of `mix` into `out`.
    void Process(const std::int32_t* mix, std::int16_t* out, int frames);
    // The gain in force now (1 = none: quiet frames pass unchanged).
    float Gain() const { return gain_; }
    // Forgets any reduction in progress.
    void Reset();

  private:
    float gain_ = 1.0f;
    int holdLeft_ = 0;
};

}  // namespace platform
