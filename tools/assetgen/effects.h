// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The five sound effects, as mono samples in [-1, 1] at kEffectRate.
#pragma once

#include <vector>

namespace gen {

inline constexpr int kEffectRate = 22050;

std::vector<double> ThrustSound();         // engine rumble, joins itself when replayed
std::vector<double> FireSound();           // short zap
std::vector<double> BigExplosionSound();   // heavy blast with a long rumble
std::vector<double> LastExplosionSound();  // lighter, shorter burst
std::vector<double> SampleTone(int rate);  // the clean tone that previews the effects' volume

}  // namespace gen
