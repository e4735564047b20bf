// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Listening to test tones without an FFT: the amplitude of one frequency in a stretch of
// 44100 Hz sound, by the Goertzel recurrence over a Hann window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The amplitude (1 = full scale) of the sine at `hz` in the left channel of `frames` interleaved
// stereo frames from `audio`.
double ToneAmplitude(const std::int16_t* audio, std::size_t frames, double hz);

// Decibels of `amplitude` over `reference`.
double DecibelsOver(double amplitude, double reference);
