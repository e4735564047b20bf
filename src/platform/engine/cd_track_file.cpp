// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The track reader of the virtual CD: libsndfile decodes every format, libsoxr brings every
// rate other than 44100 Hz to the drive's rate. A track is read front to back through one
// resampler; the file is sought only when the player asks for another place.
#include <sndfile.h>
#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "platform/engine/cd_track_file.h"

namespace platform {

namespace {

std::int16_t ToSample(float value) {
    const float scaled = std::nearbyint(value * 32768.0f);
    return static_cast<std::int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

// Source frames read from the file at a time, and 44100 Hz frames asked of the resampler.
constexpr std::size_t kBlockFrames = 2048;

class SoundFileTrack final : public CdTrackReader {
  public:
    SoundFileTrack(SNDFILE* file, const SF_INFO& info, soxr_t resampler)
        : file_(file),
          resampler_(resampler),
          channels_(static_cast<std::size_t>(info.channels)),
          rate_(static_cast<std::uint64_t>(info.samplerate)),
          sourceFrames_(static_cast<std::uint64_t>(info.frames)),
          frames_(sourceFrames_ * kCdFrameRate / rate_),
          // libsndfile's seeks in Ogg Vorbis and MP3 land some way off the frame asked for
          // (and MP3 decodes garbage after them); those files are read on from their start
          // instead. That happens only for a seek into the middle of a track: the player
          // starts tracks at their beginning, and a pause plays on without a seek.
          exactSeek_((info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_MPEG &&
                     (info.format & SF_FORMAT_SUBMASK) != SF_FORMAT_VORBIS),
          in_(kBlockFrames * channels_),
          out_(kBlockFrames * channels_) {}

    ~SoundFileTrack() override {
        if (resampler_ != nullptr) soxr_delete(resampler_);
        sf_close(file_);
    }

    std::uint64_t Frames() const override { return frames_; }

    bool Seek(std::uint64_t frame) override {
        if (frame > frames_) return false;
        if (frame == position_ && !failed_) return true;
        failed_ = false;
        position_ = frame;
        outCount_ = outUsed_ = 0;
        inCount_ = inUsed_ = 0;
        inputEnded_ = false;
        if (resampler_ == nullptr) return SeekSource(frame);
        // The resampler starts afresh a little before the place, on a source frame that falls
        // exactly on a 44100 Hz frame, so that its filter is filled with the music before the
        // place and the frames after it lie where an unbroken read puts them.
        const std::uint64_t step = rate_ / std::gcd(rate_, std::uint64_t{kCdFrameRate});
        const std::uint64_t wanted = frame * rate_ / kCdFrameRate;
        const std::uint64_t lead = rate_ / 20;
        const std::uint64_t start = wanted > lead ? (wanted - lead) / step * step : 0;
        soxr_clear(resampler_);
        if (!SeekSource(start)) return false;
        std::uint64_t skip = frame - start * kCdFrameRate / rate_;
        position_ = frame - skip;
        std::vector<std::int16_t> scratch(2 * kBlockFrames);
        while (skip > 0) {
            const auto run = static_cast<std::size_t>(std::min<std::uint64_t>(skip, kBlockFrames));
            if (Read(scratch.data(), run) < run) return false;
            skip -= run;
        }
        return true;
    }

    std::size_t Read(std::int16_t* out, std::size_t frames) override {
        const auto wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(frames, frames_ - position_));
        std::size_t done = 0;
        while (done < wanted) {
            if (outUsed_ == outCount_ && !Refill()) break;
            const std::size_t run = std::min(wanted - done, outCount_ - outUsed_);
            for (std::size_t i = 0; i < run; ++i) {
                const float* frame = &out_[(outUsed_ + i) * channels_];
                out[2 * (done + i)] = ToSample(frame[0]);
                out[2 * (done + i) + 1] = ToSample(frame[channels_ - 1]);
            }
            outUsed_ += run;
            done += run;
        }
        position_ += done;
        return done;
    }

  private:
    // Reads the next source frames into in_; false at the end of the file's sound or when the
    // file fails before the length it announced (then failed_ is set).
    bool ReadSource() {
        inUsed_ = 0;
        inCount_ = 0;
        if (sourceRead_ >= sourceFrames_) return false;
        const auto most = static_cast<sf_count_t>(
            std::min<std::uint64_t>(kBlockFrames, sourceFrames_ - sourceRead_));
        const sf_count_t got = sf_readf_float(file_, in_.data(), most);
        if (got <= 0) {
            failed_ = true;
            return false;
        }
        inCount_ = static_cast<std::size_t>(got);
        sourceRead_ += inCount_;
        return true;
    }

    // Fills out_ with the next 44100 Hz frames. False when no more come.
    bool Refill() {
        outUsed_ = outCount_ = 0;
        if (resampler_ == nullptr) {
            if (!ReadSource()) return false;
            std::copy_n(in_.begin(), inCount_ * channels_, out_.begin());
            outCount_ = inCount_;
            return true;
        }
        while (outCount_ == 0) {
            if (inUsed_ == inCount_ && !inputEnded_ && !ReadSource()) inputEnded_ = true;
            std::size_t used = 0;
            std::size_t made = 0;
            // At the end of the input the resampler gives out what its filter still holds.
            const soxr_error_t error =
                soxr_process(resampler_, inputEnded_ ? nullptr : &in_[inUsed_ * channels_],
                             inCount_ - inUsed_, &used, out_.data(), kBlockFrames, &made);
            if (error != nullptr) {
                failed_ = true;
                return false;
            }
            inUsed_ += used;
            outCount_ = made;
            if (made == 0 && inputEnded_) break;
        }
        if (outCount_ > 0) return true;
        // The resampler's output can end a frame or so short of the announced length: the
        // missing frames are the silence after the last sound.
        if (failed_ || position_ >= frames_) return false;
        const auto pad =
            static_cast<std::size_t>(std::min<std::uint64_t>(kBlockFrames, frames_ - position_));
        std::fill_n(out_.begin(), pad * channels_, 0.0f);
        outCount_ = pad;
        return true;
    }

    // Puts the file at source frame `index`.
    bool SeekSource(std::uint64_t index) {
        sourceRead_ = index;
        if (exactSeek_) return sf_seek(file_, static_cast<sf_count_t>(index), SEEK_SET) >= 0;
        if (sf_seek(file_, 0, SEEK_SET) < 0) return false;
        std::uint64_t at = 0;
        while (at < index) {
            const auto skip =
                static_cast<sf_count_t>(std::min<std::uint64_t>(index - at, kBlockFrames));
            const sf_count_t got = sf_readf_float(file_, in_.data(), skip);
            if (got <= 0) return false;
            at += static_cast<std::uint64_t>(got);
        }
        return true;
    }

    SNDFILE* file_;
    soxr_t resampler_;  // null for a 44100 Hz file
    std::size_t channels_;
    std::uint64_t rate_;
    std::uint64_t sourceFrames_;
    std::uint64_t frames_;
    bool exactSeek_;
    std::uint64_t position_ = 0;    // next 44100 Hz frame Read gives
    std::uint64_t sourceRead_ = 0;  // next source frame the file gives
    bool failed_ = false;
    bool inputEnded_ = false;
    // Source frames read and not yet resampled, and 44100 Hz frames not yet given out, both
    // interleaved in the file's channels.
    std::vector<float> in_;
    std::size_t inCount_ = 0;
    std::size_t inUsed_ = 0;
    std::vector<float> out_;
    std::size_t outCount_ = 0;
    std::size_t outUsed_ = 0;
};

}  // namespace

std::unique_ptr<CdTrackReader> OpenCdTrack(const std::string& path, std::string& problem) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        problem = sf_strerror(nullptr);
        return nullptr;
    }
    problem.clear();
    if (info.channels != 1 && info.channels != 2) {
        problem = std::to_string(info.channels) + " channels (a track has one or two)";
    } else if (info.samplerate <= 0 || !info.seekable) {
        problem = "the file cannot be played from a chosen place";
    } else if (info.frames <= 0 || info.frames >= SF_COUNT_MAX ||
               static_cast<std::uint64_t>(info.frames) * kCdFrameRate /
                       static_cast<std::uint64_t>(info.samplerate) ==
                   0) {
        problem = "the file holds no sound";
    }
    soxr_t resampler = nullptr;
    if (problem.empty() && info.samplerate != kCdFrameRate) {
        soxr_error_t error = nullptr;
        const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
        resampler = soxr_create(info.samplerate, kCdFrameRate, static_cast<unsigned>(info.channels),
                                &error, nullptr, &quality, nullptr);
        if (error != nullptr) {
            problem = std::string("no resampler for the file's rate: ") + error;
            resampler = nullptr;
        }
    }
    if (!problem.empty()) {
        sf_close(file);
        return nullptr;
    }
    return std::make_unique<SoundFileTrack>(file, info, resampler);
}

}  // namespace platform
