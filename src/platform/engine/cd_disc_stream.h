// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Decoding ahead for the virtual CD drive. The tracks are decoded into a ring of 44100 Hz
// stereo frames by a decoder thread; the audio output only copies from the ring, so no file
// read or decoder ever runs inside the audio callback. Starting at a new place decodes the
// first stretch on the caller's (main) thread, so that play starts with a full ring. Each track
// plays at the gain its loudness asks for (cd_loudness_meter.h); a track whose loudness is not
// known yet plays unchanged and glides to its gain once the meter has it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/cd_loudness_meter.h"
#include "platform/engine/cd_track_file.h"

namespace platform {

struct CdDiscTrack {
    std::string path;
    std::uint64_t discStart = 0;  // first frame of the track on the whole disc
    std::uint64_t frames = 0;     // its length in 44100 Hz frames

    bool operator==(const CdDiscTrack&) const = default;
};

class CdDiscStream {
  public:
    // Frames held ahead of the listener: a second of sound.
    static constexpr std::size_t kRingFrames = 44100;

    // `meter` (which outlives the stream) gives the tracks' gains; without one every track
    // plays unchanged.
    explicit CdDiscStream(const CdLoudnessMeter* meter = nullptr);
    ~CdDiscStream();
    CdDiscStream(const CdDiscStream&) = delete;
    CdDiscStream& operator=(const CdDiscStream&) = delete;

    // Decodes `tracks` from disc frame `frame` on, filling the ring before it returns; when the
    // listener stopped right at `frame` on the same tracks, plays on from the ring instead. The
    // reader (MixInto) must not run meanwhile. A track whose file fails plays as silence.
    void Restart(const std::vector<CdDiscTrack>& tracks, std::uint64_t frame);

    // One line for each track file that failed in play since the last call (a file that cannot
    // be opened any more, or one that ends before its length), each file named once.
    std::vector<std::string> TakeProblems();

    // The audio callback's side: adds the next `count` frames into `accumulator` and moves on
    // by `count`. Frames the decoder has not delivered yet are silent (and skipped when they
    // arrive, so that the sound stays in step with the position). Never blocks.
    void MixInto(std::int32_t* accumulator, std::uint64_t count);

  private:
    // The decoder works in stretches of this many frames.
    static constexpr std::size_t kStretchFrames = 4096;

    // The decoder's work: on the desktop a thread's loop until the stream ends; in the browser,
    // which has one thread, one filling of the ring each time the page's timer calls it.
    void DecoderLoop();
    // Decodes one stretch into the ring when there is room; false when there was nothing to do.
    // Called with mutex_ held.
    bool DecodeSome(std::size_t most);
    // Decodes `count` frames at the decoder's disc position into `out`.
    void Decode(std::int16_t* out, std::size_t count);
    // Turns `frames` decoded frames of the open track to its gain.
    void ApplyGain(std::int16_t* samples, std::size_t frames);
    void Problem(const std::string& path, const std::string& what);

    std::vector<std::int16_t> ring_;
    // Frames written and read since the last restart; written - read frames wait in the ring.
    std::atomic<std::uint64_t> written_{0};
    std::atomic<std::uint64_t> read_{0};
    std::uint64_t behind_ = 0;      // frames the reader played as silence, to skip (reader only)
    std::uint64_t startFrame_ = 0;  // the disc frame of the last restart (main thread only)

    // The decoder's state, under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_;
    bool quit_ = false;
    std::vector<CdDiscTrack> tracks_;
    std::uint64_t decodeAt_ = 0;  // next disc frame to decode
    std::size_t openTrack_ = static_cast<std::size_t>(-1);
    std::unique_ptr<CdTrackReader> reader_;
    bool readerFailed_ = false;
    const CdLoudnessMeter* meter_;
    float gain_ = 1.0f;  // the gain in force for the open track
    std::vector<std::string> problems_;
    std::vector<std::string> named_;  // the files a problem was told for
    std::thread decoder_;
};

}  // namespace platform
