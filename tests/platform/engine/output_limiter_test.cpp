// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The limiter at the end of the audio output on its own: one loud sound is turned down without
// ripple and let go smoothly. (Quiet mixes and a storm of voices through the sound device are
// in dsound_mixer_test.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/output_limiter.h"
#include "support/sound_fixture.h"

namespace {

using platform::OutputLimiter;

constexpr double kTwoPi = 6.283185307179586;

TEST(OutputLimiterTest, ALoudToneIsTurnedDownWithoutRippleAndLetGoSmoothly) {
    // Quiet music throughout; from 0.1 s to 0.6 s an 80 Hz explosion at twice full scale.
    constexpr int kFrames = 2 * 44100;
    constexpr int kLoudFrom = 4410;
    constexpr int kLoudTo = 26460;
    const auto music = Tone(kFrames, 440, 8000);
    std::vector<std::int32_t> mix(2 * kFrames);
    for (int i = 0; i < kFrames; ++i) {
        double s = music[i];
        if (i >= kLoudFrom && i < kLoudTo)
            s += 65000 * std::sin(kTwoPi * 80 * (i - kLoudFrom) / 44100.0);
        mix[2 * i] = static_cast<std::int32_t>(std::lround(s));
        mix[2 * i + 1] = static_cast<std::int32_t>(std::lround(-s));
    }
    OutputLimiter limiter;
    std::vector<std::int16_t> out(2 * kFrames);
    std::vector<float> gain(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        limiter.Process(&mix[2 * i], &out[2 * i], 1);
        gain[i] = limiter.Gain();
    }
    for (std::int16_t s : out) ASSERT_LE(std::abs(static_cast<int>(s)), OutputLimiter::kThreshold);

    // Before the explosion: untouched.
    for (int i = 0; i < 2 * kLoudFrom; ++i) ASSERT_EQ(out[i], mix[i]) << i;
    // Once its first cycle has passed the gain holds still while it lasts: no pumping with the
    // wave, and no more reduction than the loudest frames need.
    const auto [low, high] =
        std::minmax_element(gain.begin() + kLoudFrom + 600, gain.begin() + kLoudTo);
    EXPECT_LT(*high / *low, 1.005f);
    EXPECT_NEAR(*low, OutputLimiter::kThreshold / 73000.0, 0.02);
    // Let go smoothly: no jump upwards anywhere (a click), all the way back to no reduction.
    float largestRise = 0;
    for (int i = 1; i < kFrames; ++i) largestRise = std::max(largestRise, gain[i] - gain[i - 1]);
    EXPECT_LT(largestRise, 0.001f);
    const auto recovered = std::find(gain.begin() + kLoudTo, gain.end(), 1.0f) - gain.begin();
    EXPECT_LT(recovered, kLoudTo + 44100);
    // From then on the music passes bit for bit again.
    for (auto i = 2 * recovered; i < 2 * kFrames; ++i) ASSERT_EQ(out[i], mix[i]) << i;
}

}  // namespace
