// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The browser's loudness meter for the virtual CD: the page has no loudness library and no
// threads, and it plays only WAV tracks, as the game's own are; so it measures nothing, and
// every track plays as its file holds it.
#include "platform/engine/cd_loudness_meter.h"

namespace platform {

float CdTrackGain(const TrackLoudness&) {
    return 1.0f;
}

std::optional<float> MeasuredCdTrackGain(const std::string&) {
    return std::nullopt;
}

CdLoudnessMeter::CdLoudnessMeter() = default;
CdLoudnessMeter::~CdLoudnessMeter() = default;

void CdLoudnessMeter::Measure(const std::vector<std::string>&) {}

std::optional<float> CdLoudnessMeter::Gain(const std::string&) const {
    return std::nullopt;
}

void CdLoudnessMeter::WaitUntilDone() {}

}  // namespace platform
