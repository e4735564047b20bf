// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/engine/output_limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/host/host.h"

namespace platform {

namespace {

// After the last frame that needed about as much reduction as is in force (within 2 dB), the
// gain holds for 20 ms, longer than one cycle of the lowest tones the game plays: so it does
// not ripple with the wave, nor with the smaller sounds riding on a loud one, and the sound
// does not pump. Then it comes back towards 1 with a time constant of a tenth of a second.
constexpr int kHoldFrames = host::kAudioRate / 50;
constexpr float kHoldMargin = 1.25f;
const float kRelease = 1.0f - std::exp(-1.0f / (0.100f * static_cast<float>(host::kAudioRate)));
// Once the gain is this close to 1 (0.002 dB) it snaps back to exactly 1, where passing
// through is exact.
constexpr float kRecovered = 1.0f - 1.0f / 4096.0f;
constexpr float kThreshold = static_cast<float>(OutputLimiter::kThreshold);

inline std::int16_t Scaled(std::int32_t sample, float gain) {
    const float value = std::clamp(static_cast<float>(sample) * gain, -kThreshold, kThreshold);
    return static_cast<std::int16_t>(value + std::copysign(0.5f, value));
}

}  // namespace

void OutputLimiter::Process(const std::int32_t* mix, std::int16_t* out, int frames) {
    for (int i = 0; i < frames; ++i) {
        const std::int32_t left = mix[2 * i];
        const std::int32_t right = mix[2 * i + 1];
        const std::int32_t peak = std::max(std::abs(left), std::abs(right));
        if (peak <= OutputLimiter::kThreshold && gain_ == 1.0f) {
            out[2 * i] = static_cast<std::int16_t>(left);
            out[2 * i + 1] = static_cast<std::int16_t>(right);
            continue;
        }
        const auto size = static_cast<float>(peak);
        const float after = size * gain_;  // the frame at the gain in force
        if (after >= kThreshold) {
            // Louder than the gain allows: down at once to what brings it to the threshold.
            gain_ = kThreshold / size;
            holdLeft_ = kHoldFrames;
        } else if (size > kThreshold && after * kHoldMargin > kThreshold) {
            holdLeft_ = kHoldFrames;
        } else if (holdLeft_ > 0) {
            --holdLeft_;
        } else {
            gain_ += (1.0f - gain_) * kRelease;
            if (size * gain_ > kThreshold) gain_ = kThreshold / size;
            if (gain_ >= kRecovered && size <= kThreshold) gain_ = 1.0f;
        }
        out[2 * i] = Scaled(left, gain_);
        out[2 * i + 1] = Scaled(right, gain_);
    }
}

void OutputLimiter::Reset() {
    gain_ = 1.0f;
    holdLeft_ = 0;
}

}  // namespace platform
