// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Arithmetic that gives the same bits on every build and machine: the generated data must be
// byte-identical everywhere, so nothing here calls the C library's transcendental functions,
// whose last bits differ between library versions. Only +, -, *, / and sqrt are used, which
// IEEE 754 rounds exactly, and the build turns off contraction into fused multiply-adds.
#pragma once

#include <cstdint>

namespace gen {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

double Sin(double x);
double Cos(double x);
double Exp(double x);   // e^x
double Exp2(double x);  // 2^x
double Atan2(double y, double x);
double Sqrt(double x);

// Exact for every value the generator meets (|x| < 2^52), and inline: without SSE4.1 the
// library's floor is a function call, and the synthesizer calls this for every sample.
inline double Floor(double x) {
    double t = static_cast<double>(static_cast<int64_t>(x));
    return t > x ? t - 1.0 : t;
}
inline double Abs(double x) {
    return x < 0 ? -x : x;
}

inline double Clamp(double v, double lo, double hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline double Lerp(double a, double b, double t) {
    return a + (b - a) * t;
}
inline double SmoothStep(double e0, double e1, double x) {
    double t = Clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Integer hashing: the only source of randomness in the generator.
uint32_t Hash(uint32_t x);
uint32_t Hash(uint32_t a, uint32_t b);
uint32_t Hash(uint32_t a, uint32_t b, uint32_t c);
// A hash mapped to [0, 1).
double Unit(uint32_t h);
// A hash mapped to [-1, 1).
double Signed(uint32_t h);

// Smooth value noise in [-1, 1] over a lattice of hashed values; wraps with the given period
// (0 = no wrap) so that tiling pictures and looping sounds join without a seam.
double ValueNoise2(double x, double y, uint32_t seed, int periodX = 0, int periodY = 0);
double ValueNoise3(double x, double y, double z, uint32_t seed);
// Fractal sums of the above: octaves of halving amplitude and doubling frequency.
double Fbm2(double x, double y, uint32_t seed, int octaves);
double Fbm3(double x, double y, double z, uint32_t seed, int octaves);

// A small deterministic generator for sequences of choices (composition, particle layouts).
class Rng {
  public:
    explicit Rng(uint32_t seed) : state_(seed) {}
    uint32_t Next() {
        state_ = Hash(state_ + 0x9E3779B9u);
        return state_;
    }
    double Unit() { return gen::Unit(Next()); }
    double Signed() { return gen::Signed(Next()); }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

  private:
    uint32_t state_;
};

}  // namespace gen
