// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "music/tone_analysis.h"

#include <cmath>
#include <numbers>

double ToneAmplitude(const std::int16_t* audio, std::size_t frames, double hz) {
    // w is the tone's angle per sample at 44100 Hz, and 2cos(w) is the Goertzel feedback
    // coefficient.
    const double w = 2 * std::numbers::pi * hz / 44100.0;
    const double coefficient = 2 * std::cos(w);
    double s1 = 0;
    double s2 = 0;
    double windowSum = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double window =
            0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) /
                                 static_cast<double>(frames - 1));
        windowSum += window;
        // audio[2 * i] is the left sample of each interleaved stereo frame, scaled so that full
        // scale is 1.
        const double s0 = window * audio[2 * i] / 32768.0 + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // Squared magnitude at w; clamping at zero stops rounding from giving sqrt a negative.
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    // A windowed sine of amplitude A has magnitude A * windowSum / 2, so this returns A.
    return 2 * std::sqrt(std::max(power, 0.0)) / windowSum;
}

double DecibelsOver(double amplitude, double reference) {
    // The 1e-12 floor keeps silence finite: zero amplitude over a reference of 1 gives -240 dB.
    return 20 * std::log10(std::max(amplitude, 1e-12) / reference);
}
