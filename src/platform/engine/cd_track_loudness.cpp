// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/engine/cd_track_loudness.h"

#include <ebur128.h>
#include <sndfile.h>

#include <cmath>
#include <memory>
#include <vector>

namespace platform {

// Feeds the whole file, at its own rate and channel count, through a libebur128 meter in
// integrated mode, then asks it for the global loudness.
std::optional<TrackLoudness> MeasureTrackLoudness(const std::string& path,
                                                  const std::atomic<bool>& stop) {
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file(sf_open(path.c_str(), SFM_READ, &info),
                                                           &sf_close);
    // More than two channels is refused, as the track reader refuses it.
    if (file == nullptr || info.channels < 1 || info.channels > 2 || info.samplerate <= 0) {
        return std::nullopt;
    }
    const std::unique_ptr<ebur128_state, void (*)(ebur128_state*)> meter(
        ebur128_init(static_cast<unsigned>(info.channels),
                     static_cast<unsigned long>(info.samplerate), EBUR128_MODE_I),
        [](ebur128_state* s) { ebur128_destroy(&s); });
    if (meter == nullptr) return std::nullopt;
    // A mono track plays on both speakers: it is as loud as the same sound in stereo.
    if (info.channels == 1) ebur128_set_channel(meter.get(), 0, EBUR128_DUAL_MONO);
    // Frames per block; stop is checked once per block, so a stop waits at most one block's read
    // and analysis.
    constexpr sf_count_t kBlock = 8192;
    std::vector<float> block(static_cast<std::size_t>(kBlock * info.channels));
    sf_count_t read = 0;
    while (read < info.frames) {
        if (stop.load(std::memory_order_relaxed)) return std::nullopt;
        const sf_count_t got = sf_readf_float(file.get(), block.data(), kBlock);
        // A read that fails or ends before the announced length stops the loop, and the frames
        // read so far are still measured.
        if (got <= 0) break;
        if (ebur128_add_frames_float(meter.get(), block.data(), static_cast<std::size_t>(got)) !=
            EBUR128_SUCCESS) {
            return std::nullopt;
        }
        read += got;
    }
    TrackLoudness loudness;
    // A non-finite result is refused as well as a failed call, so a track with nothing loud enough
    // to count gives nothing rather than an infinite gain.
    if (ebur128_loudness_global(meter.get(), &loudness.lufs) != EBUR128_SUCCESS ||
        !std::isfinite(loudness.lufs)) {
        return std::nullopt;
    }
    return loudness;
}

}  // namespace platform
