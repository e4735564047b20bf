// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "base/random_range.h"

#include "platform/winapi/timer.h"

namespace {

std::uint32_t randomState = 1;
// Set only by SeedOnFirstUse or the test hook; SeedRandom alone leaves it 0, so the next range
// call still reseeds from the clock.
int randomSeeded = 0;

void SeedOnFirstUse() {
    if (randomSeeded == 0) {
        SeedRandom(static_cast<std::uint32_t>(CalendarTime()));
        randomSeeded = 1;
    }
}

}  // namespace

void SeedRandom(std::uint32_t seed) {
    randomState = seed;
}

std::int32_t NextRandom() {
    // Unsigned arithmetic wraps mod 2^32; keeping bits 16 to 30 gives a draw from 0 to 32767.
    randomState = randomState * 214013u + 2531011u;
    return static_cast<std::int32_t>((randomState >> 16) & 0x7FFF);
}

std::uint32_t RandomGeneratorState() {
    return randomState;
}

std::int32_t RandomInt(std::int32_t lo, std::int32_t hi) {
    SeedOnFirstUse();
    const std::int32_t r = NextRandom();
    // Example: lo 3, hi 8 gives 3 + r % 6, from 3 to 8.
    return lo + r % (hi - lo + 1);
}

double RandomReal(double lo, double hi) {
    // The bounds become whole hundredths before anything else, truncated toward zero.
    const auto a = static_cast<std::int32_t>(lo * 100.0);
    const auto b = static_cast<std::int32_t>(hi * 100.0);
    SeedOnFirstUse();
    const std::int32_t r = NextRandom();
    // Example: lo 0.5, hi 1.25 gives a 50, b 125, and (50 + r % 76) * 0.01, from 0.50 to 1.25.
    return static_cast<double>(a + r % (b - a + 1)) * 0.01;
}

void ForgetRandomSeedForTesting() {
    randomSeeded = 0;
}

void MarkRandomSeededForTesting() {
    randomSeeded = 1;
}
