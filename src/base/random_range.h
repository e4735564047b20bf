// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Inclusive random ranges over the game's 15-bit generator, seeded once from calendar time.
#pragma once

#include <cstdint>

// lo + rand() % (hi - lo + 1).
std::int32_t RandomInt(std::int32_t lo, std::int32_t hi);
// A multiple of 0.01 from lo upward, worked in hundredths; never above lo + 327.67.
double RandomReal(double lo, double hi);

// The generator itself: state = state * 214013 + 2531011 (mod 2^32), draws
// (state >> 16) & 0x7FFF.
void SeedRandom(std::uint32_t seed);
std::int32_t NextRandom();
// The generator's state as it stands, for the check values of a recording.
std::uint32_t RandomGeneratorState();
// Makes the next range call seed from the clock again, as at program load. For tests.
void ForgetRandomSeedForTesting();
// Marks the generator as seeded, so a test's SeedRandom is not replaced by the clock.
void MarkRandomSeededForTesting();
