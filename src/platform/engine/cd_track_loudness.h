// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// How loud a track file of the virtual CD is: the integrated loudness of EBU R128, over the
// whole file at its own rate. Measured by libebur128 in
// cd_track_loudness.cpp, so that a build without the library can put its own measure there.
#pragma once

#include <atomic>
#include <optional>
#include <string>

namespace platform {

struct TrackLoudness {
    double lufs = 0;  // integrated loudness, LUFS
};

// Measures the track file at `path` (a file cut short: as far as it reads). Nothing when the
// file cannot be read, holds only silence, or `stop` became true meanwhile (checked between
// blocks).
std::optional<TrackLoudness> MeasureTrackLoudness(const std::string& path,
                                                  const std::atomic<bool>& stop);

}  // namespace platform
