// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/engine/cd_disc_stream.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace platform {

namespace {

// A gain that arrives while its track plays is reached in steps this small a frame: a full
// turn from 1 to 0 would take half a second.
constexpr float kGainStep = 1.0f / 22050;

std::string Seconds(std::uint64_t frames) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", static_cast<double>(frames) / kCdFrameRate);
    return text;
}

}  // namespace

void CdDiscStream::Restart(const std::vector<CdDiscTrack>& tracks, std::uint64_t frame) {
    {
        std::lock_guard lock(mutex_);
        // Playing on from where the listener stopped, as after a pause: the ring already holds
        // what comes next, and no file needs a seek.
        if (tracks == tracks_ &&
            frame == startFrame_ + read_.load(std::memory_order_relaxed) + behind_) {
            return;
        }
        tracks_ = tracks;
        startFrame_ = frame;
        decodeAt_ = frame;
        reader_.reset();
        openTrack_ = static_cast<std::size_t>(-1);
        readerFailed_ = false;
        read_.store(0, std::memory_order_relaxed);
        written_.store(0, std::memory_order_relaxed);
        behind_ = 0;
        DecodeSome(kRingFrames);
    }
    wake_.notify_all();
}

std::vector<std::string> CdDiscStream::TakeProblems() {
    std::lock_guard lock(mutex_);
    return std::exchange(problems_, {});
}

void CdDiscStream::Problem(const std::string& path, const std::string& what) {
    if (std::find(named_.begin(), named_.end(), path) != named_.end()) return;
    named_.push_back(path);
    problems_.push_back(path + ": " + what);
}

void CdDiscStream::MixInto(std::int32_t* accumulator, std::uint64_t count) {
    std::uint64_t read = read_.load(std::memory_order_relaxed);
    const std::uint64_t written = written_.load(std::memory_order_acquire);
    // Drop what arrived for frames that already went by as silence.
    const std::uint64_t skip = std::min(behind_, written - read);
    read += skip;
    behind_ -= skip;
    const std::uint64_t ready = std::min(count, written - read);
    for (std::uint64_t i = 0; i < ready; ++i) {
        const std::size_t at = 2 * static_cast<std::size_t>((read + i) % kRingFrames);
        accumulator[2 * i] += ring_[at];
        accumulator[2 * i + 1] += ring_[at + 1];
    }
    read += ready;
    behind_ += count - ready;
    read_.store(read, std::memory_order_release);
}

bool CdDiscStream::DecodeSome(std::size_t most) {
    const std::uint64_t discEnd =
        tracks_.empty() ? 0 : tracks_.back().discStart + tracks_.back().frames;
    const std::uint64_t written = written_.load(std::memory_order_relaxed);
    const std::uint64_t room = kRingFrames - (written - read_.load(std::memory_order_acquire));
    const auto count = static_cast<std::size_t>(
        std::min<std::uint64_t>({room, most, discEnd > decodeAt_ ? discEnd - decodeAt_ : 0}));
    // Wait for a useful stretch rather than decoding a few frames at a time.
    if (count == 0 || (count < std::min(most, kStretchFrames) && decodeAt_ + count < discEnd)) {
        return false;
    }
    // The ring's free part, in at most two pieces.
    const auto start = static_cast<std::size_t>(written % kRingFrames);
    const std::size_t first = std::min(count, kRingFrames - start);
    Decode(&ring_[2 * start], first);
    if (count > first) Decode(&ring_[0], count - first);
    written_.store(written + count, std::memory_order_release);
    return true;
}

void CdDiscStream::Decode(std::int16_t* out, std::size_t count) {
    while (count > 0) {
        std::size_t t = 0;
        while (t + 1 < tracks_.size() && tracks_[t + 1].discStart <= decodeAt_) ++t;
        const CdDiscTrack& track = tracks_[t];
        const std::uint64_t offset = decodeAt_ - track.discStart;
        const auto run =
            static_cast<std::size_t>(std::min<std::uint64_t>(count, track.frames - offset));
        if (openTrack_ != t) {
            openTrack_ = t;
            std::string problem;
            reader_ = OpenCdTrack(track.path, problem);
            readerFailed_ = reader_ == nullptr || !reader_->Seek(offset);
            if (reader_ == nullptr) {
                Problem(track.path, problem);
            } else if (readerFailed_) {
                Problem(track.path, "cannot play from " + Seconds(offset));
            }
            const auto known = meter_ != nullptr ? meter_->Gain(track.path) : std::nullopt;
            gain_ = known.value_or(1.0f);
        }
        std::size_t got = 0;
        if (!readerFailed_) {
            got = reader_->Read(out, run);
            // A file that fails or ends early, as one shortened since the disc was read, plays
            // the rest of its track as silence.
            if (got < run) {
                readerFailed_ = true;
                Problem(track.path, "the sound ends early, at " + Seconds(offset + got) + " of " +
                                        Seconds(track.frames));
            }
            ApplyGain(out, got);
        }
        std::fill(out + 2 * got, out + 2 * run, std::int16_t{0});
        out += 2 * run;
        count -= run;
        decodeAt_ += run;
    }
}

void CdDiscStream::ApplyGain(std::int16_t* samples, std::size_t frames) {
    if (meter_ == nullptr) return;
    const float target = meter_->Gain(tracks_[openTrack_].path).value_or(gain_);
    if (gain_ == 1.0f && target == 1.0f) return;  // the track plays bit for bit
    for (std::size_t i = 0; i < 2 * frames; i += 2) {
        if (gain_ != target) {
            gain_ = gain_ < target ? std::min(target, gain_ + kGainStep)
                                   : std::max(target, gain_ - kGainStep);
        }
        for (std::size_t c = i; c < i + 2; ++c) {
            const float value = std::nearbyint(static_cast<float>(samples[c]) * gain_);
            samples[c] = static_cast<std::int16_t>(std::clamp(value, -32768.0f, 32767.0f));
        }
    }
}

}  // namespace platform
