// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "det_math.h"

#include <bit>
#include <cmath>

namespace gen {

namespace {

// Reduces x to [-pi, pi]; the sine polynomial below is accurate to about 1e-15 there.
double ReduceAngle(double x) {
    // Rounds x / 2π to the nearest whole turn: x = 7 gives 1 turn and 7 - 2π ≈ 0.717.
    double turns = Floor(x / kTwoPi + 0.5);
    return x - turns * kTwoPi;
}

double SinReduced(double x) {
    // Fold into [-pi/2, pi/2] using sin(pi - x) = sin(x).
    if (x > kPi / 2) x = kPi - x;
    if (x < -kPi / 2) x = -kPi - x;
    double x2 = x * x;
    // Taylor terms up to x^19, summed from the smallest (Horner form).
    double sum = 1.0;
    // Each pass gives 1 - x²/(n(n-1)) · sum, building x(1 - x²/6(1 - x²/20(...))), the sine
    // series.
    for (int n = 19; n >= 3; n -= 2) sum = 1.0 - x2 / (static_cast<double>(n) * (n - 1)) * sum;
    return x * sum;
}

}  // namespace

double Sqrt(double x) {
    return x <= 0.0 ? 0.0 : std::sqrt(x);
}

double Sin(double x) {
    return SinReduced(ReduceAngle(x));
}
double Cos(double x) {
    return SinReduced(ReduceAngle(x + kPi / 2));
}

namespace {

// 2^(i/1024) for i = 0..1024, each summed from the exponential series once.
constexpr int kExpSteps = 1024;
const double* PowerTable() {
    // Filled on the first call only, as a function-local static.
    static const double* table = [] {
        static double t[kExpSteps + 1];
        for (int i = 0; i <= kExpSteps; ++i) {
            // a is (i/1024)·ln 2, so the series for e^a yields 2^(i/1024).
            double a = static_cast<double>(i) / kExpSteps * 0.69314718055994530942;
            double term = 1.0, sum = 1.0;
            for (int n = 1; n < 24; ++n) {
                term = term * a / n;
                sum += term;
            }
            t[i] = sum;
        }
        return t;
    }();
    return table;
}

}  // namespace

double Exp2(double x) {
    // Below -1022, whole + 1023 would leave the normal exponent range, so the result is 0; above
    // 1000, x is clamped.
    if (x < -1022.0) return 0.0;
    if (x > 1000.0) x = 1000.0;
    double whole = Floor(x);
    double frac = x - whole;  // [0, 1)
    // For x = 3.25: whole is 3, frac 0.25, step 256 and t 0, so the result is table[256] · 1 · 8 =
    // 2^3.25.
    int step = static_cast<int>(frac * kExpSteps);
    double t = (frac - static_cast<double>(step) / kExpSteps) * 0.69314718055994530942;
    // The remainder is below 1/1024 of an octave: five terms of the series are exact enough.
    double poly = 1.0 + t * (1.0 + t * (0.5 + t * (1.0 / 6.0 + t * (1.0 / 24.0))));
    // 2^whole built directly in the exponent bits; exact, and no library call.
    uint64_t bits = static_cast<uint64_t>(static_cast<int64_t>(whole) + 1023) << 52;
    return PowerTable()[step] * poly * std::bit_cast<double>(bits);
}

double Exp(double x) {
    return Exp2(x * 1.44269504088896340736);
}

double Atan2(double y, double x) {
    if (x == 0.0 && y == 0.0) return 0.0;
    double ax = Abs(x), ay = Abs(y);
    bool swap = ay > ax;
    // Dividing the smaller by the larger keeps t in [0, 1]. Then swap applies atan(t) = π/2 -
    // atan(1/t), x < 0 reflects into the left half, and y < 0 negates.
    double t = swap ? ax / ay : ay / ax;  // [0, 1]
    // atan(t) = 2 atan(t / (1 + sqrt(1 + t^2))) brings t below tan(pi/8); then a series.
    double u = t / (1.0 + Sqrt(1.0 + t * t));
    double u2 = u * u, term = u, sum = 0.0;
    for (int n = 1; n < 40; n += 2) {
        sum += term / n;
        term = -term * u2;
    }
    double a = 2.0 * sum;
    if (swap) a = kPi / 2 - a;
    if (x < 0) a = kPi - a;
    return y < 0 ? -a : a;
}

uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}
uint32_t Hash(uint32_t a, uint32_t b) {
    // Hash(0) is 0, so without the added constant Hash(a, 0) would equal Hash(a).
    return Hash(a ^ Hash(b + 0x68E31DA4u));
}
uint32_t Hash(uint32_t a, uint32_t b, uint32_t c) {
    return Hash(a ^ Hash(b ^ Hash(c + 0xB5297A4Du)));
}

double Unit(uint32_t h) {
    // The top 24 bits over 2^24 give values from 0 up to 1 - 2^-24.
    return static_cast<double>(h >> 8) / 16777216.0;
}
double Signed(uint32_t h) {
    return Unit(h) * 2.0 - 1.0;
}

namespace {

int Wrap(int v, int period) {
    if (period <= 0) return v;
    v %= period;
    // Keeps the remainder in 0..period-1 for negative v.
    return v < 0 ? v + period : v;
}

double Lattice2(int x, int y, uint32_t seed) {
    return Signed(Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed));
}

double Fade(double t) {
    // 3t² - 2t³ has zero slope at 0 and 1, so the noise has no creases at lattice lines.
    return t * t * (3.0 - 2.0 * t);
}

}  // namespace

double ValueNoise2(double x, double y, uint32_t seed, int periodX, int periodY) {
    double fx = Floor(x), fy = Floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    double tx = Fade(x - fx), ty = Fade(y - fy);
    // Corners are wrapped before hashing, so with periodX 8, x and x + 8 give the same value.
    int x0 = Wrap(ix, periodX), x1 = Wrap(ix + 1, periodX);
    int y0 = Wrap(iy, periodY), y1 = Wrap(iy + 1, periodY);
    double a = Lerp(Lattice2(x0, y0, seed), Lattice2(x1, y0, seed), tx);
    double b = Lerp(Lattice2(x0, y1, seed), Lattice2(x1, y1, seed), tx);
    return Lerp(a, b, ty);
}

double ValueNoise3(double x, double y, double z, uint32_t seed) {
    double fz = Floor(z);
    int iz = static_cast<int>(fz);
    double tz = Fade(z - fz);
    // Each whole z is a 2-D layer seeded from z, and the two layers around z are blended.
    uint32_t s0 = Hash(seed, static_cast<uint32_t>(iz));
    uint32_t s1 = Hash(seed, static_cast<uint32_t>(iz + 1));
    return Lerp(ValueNoise2(x, y, s0), ValueNoise2(x, y, s1), tz);
}

double Fbm2(double x, double y, uint32_t seed, int octaves) {
    // The sum is divided by the total amplitude (0.875 for three octaves), keeping it in [-1, 1].
    // Each octave gets its own seed and scaled, shifted coordinates.
    double sum = 0.0, amp = 0.5, norm = 0.0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * ValueNoise2(x, y, seed + static_cast<uint32_t>(o) * 1013u);
        norm += amp;
        x = x * 2.03 + 17.1;
        y = y * 2.03 - 9.7;
        amp *= 0.5;
    }
    return sum / norm;
}

double Fbm3(double x, double y, double z, uint32_t seed, int octaves) {
    double sum = 0.0, amp = 0.5, norm = 0.0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * ValueNoise3(x, y, z, seed + static_cast<uint32_t>(o) * 1013u);
        norm += amp;
        x = x * 2.03 + 17.1;
        y = y * 2.03 - 9.7;
        z = z * 2.03 + 3.3;
        amp *= 0.5;
    }
    return sum / norm;
}

}  // namespace gen
