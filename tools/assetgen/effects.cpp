// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "effects.h"

#include <algorithm>

#include "det_math.h"
#include "synth.h"

namespace gen {

namespace {

// One-pole low-pass for shaping noise.
struct OnePole {
    double state = 0;
    double Run(double in, double cutoffHz, double rate) {
        double a = Clamp(kTwoPi * cutoffHz / rate, 0.0, 1.0);
        a = a / (1.0 + a);
        state += a * (in - state);
        return state;
    }
};

void Normalize(std::vector<double>& s, double peak) {
    double top = 1e-9;
    for (double v : s) top = std::max(top, Abs(v));
    for (double& v : s) v *= peak / top;
}

// Noise through two low-pass stages with a falling cutoff, the core of both explosions.
std::vector<double> Blast(double seconds, double startCutoff, double endCutoff, double decay,
                          double thump, uint32_t seed) {
    const double rate = kEffectRate;
    const int n = static_cast<int>(seconds * rate);
    std::vector<double> out(static_cast<size_t>(n));
    OnePole a, b, rumble;
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        double t = i / rate;
        double u = t / seconds;
        double noise = Signed(Hash(seed, static_cast<uint32_t>(i)));
        // Crackle: sparse loud grains early in the blast.
        uint32_t g = Hash(seed + 7u, static_cast<uint32_t>(i / 64));
        double crackle = (Unit(g) < 0.18 * (1.0 - u)) ? Signed(g) * 1.5 : 0.0;
        double cutoff = endCutoff + (startCutoff - endCutoff) * Exp(-t * 5.0);
        double v = b.Run(a.Run(noise + crackle * 0.25, cutoff, rate), cutoff * 1.3, rate);
        double low = rumble.Run(noise, 90.0, rate) * 3.0;
        phase += (38.0 + 50.0 * Exp(-t * 12.0)) / rate;
        double body = SineTurns(phase) * thump * Exp(-t * 7.0);
        double attack = SmoothStep(0.0, 0.004, t);
        double env = Exp(-t * decay) * (1.0 - SmoothStep(0.75, 1.0, u));
        out[static_cast<size_t>(i)] = (v * 2.2 + low + body) * env * attack;
    }
    Normalize(out, 0.6);
    return out;
}

}  // namespace

std::vector<double> ThrustSound() {
    // Low filtered noise with a slow wobble; short fades at both ends let each replay
    // follow the last one without a click.
    const double rate = kEffectRate;
    const double seconds = 0.5;
    const int n = static_cast<int>(seconds * rate);
    std::vector<double> out(static_cast<size_t>(n));
    OnePole a, b, hiss;
    for (int i = 0; i < n; ++i) {
        double t = i / rate;
        double noise = Signed(Hash(0x7A12u, static_cast<uint32_t>(i)));
        double wobble = 1.0 + 0.25 * SineTurns(t * 14.0);
        double v = b.Run(a.Run(noise, 320.0 * wobble, rate), 420.0, rate) * 4.0;
        double air = hiss.Run(noise, 1800.0, rate) * 0.12;
        double rumble = SineTurns(t * 55.0) * 0.15 + SineTurns(t * 82.5) * 0.08;
        double env = SmoothStep(0.0, 0.015, t) * (1.0 - SmoothStep(seconds - 0.03, seconds, t));
        out[static_cast<size_t>(i)] = (v + air + rumble) * env;
    }
    Normalize(out, 0.45);
    return out;
}

std::vector<double> FireSound() {
    // A falling square-ish tone with a bright edge: the classic laser zap.
    const double rate = kEffectRate;
    const double seconds = 0.16;
    const int n = static_cast<int>(seconds * rate);
    std::vector<double> out(static_cast<size_t>(n));
    double phase = 0.0, phase2 = 0.0;
    for (int i = 0; i < n; ++i) {
        double t = i / rate;
        double f = 300.0 + 1700.0 * Exp(-t * 28.0);
        phase += f / rate;
        phase2 += f * 1.5 / rate;
        double sq = SineTurns(phase) + SineTurns(phase * 3.0) / 3.0 + SineTurns(phase * 5.0) / 5.0;
        double v = sq * 0.7 + SineTurns(phase2) * 0.25;
        double env = SmoothStep(0.0, 0.002, t) * Exp(-t * 18.0);
        out[static_cast<size_t>(i)] = v * env;
    }
    Normalize(out, 0.5);
    return out;
}

std::vector<double> BigExplosionSound() {
    return Blast(1.8, 5000.0, 180.0, 2.2, 0.9, 0xE1u);
}

std::vector<double> LastExplosionSound() {
    return Blast(0.75, 7000.0, 600.0, 4.5, 0.35, 0xE2u);
}

std::vector<double> SampleTone(int rate) {
    // 880 Hz with its octave softly above, a quick rise and a smooth fall.
    const double seconds = 0.35;
    const int n = static_cast<int>(seconds * rate);
    std::vector<double> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        double v = SineTurns(t * 880.0) + 0.15 * SineTurns(t * 1760.0);
        double env = SmoothStep(0.0, 0.01, t) * (1.0 - SmoothStep(0.12, seconds, t));
        out[static_cast<size_t>(i)] = v * env;
    }
    Normalize(out, 0.5);
    return out;
}

}  // namespace gen
