// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The built-in synthesizer: renders a score to PCM for the streamed music and the disc.
#pragma once

#include <vector>

#include "score.h"

namespace gen {

struct RenderOptions {
    int sampleRate = 44100;
    bool stereo = true;
    // Loop rendering: the output is exactly the song's length and every note, echo and tail
    // that rings past the end is folded back onto the beginning, so the file repeats without
    // a seam. Otherwise the output runs on by tailSeconds and fades out there.
    bool seamlessLoop = false;
    double tailSeconds = 2.0;
    double peak = 0.89;  // the loudest sample after mastering
};

// Interleaved samples in [-1, 1] (left, right when stereo).
std::vector<double> RenderScore(const Score& score, const RenderOptions& options);

// The one-cycle sine table shared by the synthesizer and the effects.
double SineTurns(double turns);  // sin(2 pi turns)

}  // namespace gen
