// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The virtual CD plays every track at the loudness of the game's own music, so that a pack
// mastered loud sits where the game's music sits and does not drive the output limiter. A
// meter measures the disc's tracks once, on a thread of its own, front to back; what it found
// is kept for the whole run, for each file as long as its size and time stay the same, so a
// disc read again is not measured again.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/cd_track_loudness.h"

namespace platform {

// The integrated loudness of the game's own CD tracks (-13.4, -11.5 and -12.8 LUFS, peaks at
// -1 dBFS).
inline constexpr double kGameMusicLoudness = -12.5;
// A track up to this many LU louder plays unchanged, bit for bit: the game's own tracks do.
inline constexpr double kLoudnessTolerance = 1.5;

// The gain a track of `loudness` plays at: a louder track is turned down to the game's music;
// a quieter one plays as it is, since the game's music already peaks near full scale.
float CdTrackGain(const TrackLoudness& loudness);

// What the meters of this run found for the track file `path`, as it is now: its gain, or
// nothing while no meter has measured it.
std::optional<float> MeasuredCdTrackGain(const std::string& path);

class CdLoudnessMeter {
  public:
    CdLoudnessMeter();
    ~CdLoudnessMeter();
    CdLoudnessMeter(const CdLoudnessMeter&) = delete;
    CdLoudnessMeter& operator=(const CdLoudnessMeter&) = delete;

    // Measures `paths`, in this order, after whatever is being measured now; the paths given
    // before and not yet reached are dropped.
    void Measure(const std::vector<std::string>& paths);
    // The gain to play the track file `path` at; nothing while it is not measured yet. A file
    // that cannot be measured plays unchanged.
    std::optional<float> Gain(const std::string& path) const;
    // Waits until every path given has been measured. For tests and benchmarks.
    void WaitUntilDone();

  private:
    void Loop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::string> queue_;
    bool busy_ = false;
    std::atomic<bool> quit_{false};
    std::thread thread_;
};

}  // namespace platform
