// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/engine/cd_track_file.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace platform {

namespace {

std::int16_t ToSample(float value) {
    const float scaled = std::nearbyint(value * 32768.0f);
    return static_cast<std::int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

// A track decoded by libsndfile. Samples are read as floats, whatever the file holds, and
// turned into 16-bit stereo at 44100 Hz: mono is doubled, other rates are resampled by linear
// interpolation between neighbouring source frames.
class SoundFileTrack final : public CdTrackReader {
  public:
    SoundFileTrack(SNDFILE* file, const SF_INFO& info)
        : file_(file),
          channels_(info.channels),
          rate_(static_cast<std::uint64_t>(info.samplerate)),
          sourceFrames_(static_cast<std::uint64_t>(info.frames)),
          frames_(sourceFrames_ * kCdFrameRate / rate_),
          // libsndfile's seeks in Ogg Vorbis and MP3 land some way off the frame asked for
          // (and MP3 decodes garbage after them); those files are read from their start
          // instead. The player seeks only to track starts, and a pause continues without one.
          exactSeek_((info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_MPEG &&
                     (info.format & SF_FORMAT_SUBMASK) != SF_FORMAT_VORBIS) {}

    ~SoundFileTrack() override { sf_close(file_); }

    std::uint64_t Frames() const override { return frames_; }

    bool Seek(std::uint64_t frame) override {
        if (frame > frames_) return false;
        position_ = frame;
        return SeekSource(SourceIndex(frame));
    }

    std::size_t Read(std::int16_t* out, std::size_t frames) override {
        const auto wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(frames, frames_ - position_));
        std::size_t done = 0;
        while (done < wanted) {
            const std::uint64_t index = SourceIndex(position_);
            if (!Buffer(index)) break;
            const float* a = Frame(index);
            if (rate_ == static_cast<std::uint64_t>(kCdFrameRate)) {
                out[2 * done] = ToSample(a[0]);
                out[2 * done + 1] = ToSample(a[1]);
            } else {
                // The next source frame, or this one again at the very end of the file.
                const float* b = index + 1 < bufferStart_ + bufferCount_ ? Frame(index + 1) : a;
                const float t = static_cast<float>(position_ * rate_ % kCdFrameRate) /
                                static_cast<float>(kCdFrameRate);
                out[2 * done] = ToSample(a[0] + (b[0] - a[0]) * t);
                out[2 * done + 1] = ToSample(a[1] + (b[1] - a[1]) * t);
            }
            ++done;
            ++position_;
        }
        return done;
    }

  private:
    static constexpr std::size_t kBufferFrames = 2048;

    std::uint64_t SourceIndex(std::uint64_t frame) const { return frame * rate_ / kCdFrameRate; }

    const float* Frame(std::uint64_t index) const {
        return &buffer_[2 * static_cast<std::size_t>(index - bufferStart_)];
    }

    // Makes source frame `index`, and the one after it when the file has it, present in the
    // buffer; reads on from where the file stands. False when the file fails before `index`.
    bool Buffer(std::uint64_t index) {
        const std::uint64_t last = std::min(index + 1, sourceFrames_ - 1);
        const std::uint64_t end = bufferStart_ + bufferCount_;
        if (index >= bufferStart_ && last < end) return true;
        if (index >= bufferStart_ && index < end) {
            // Keep the frames from `index` on and read more behind them.
            const auto keep = static_cast<std::size_t>(end - index);
            std::copy_n(buffer_.begin() + 2 * static_cast<std::ptrdiff_t>(index - bufferStart_),
                        2 * keep, buffer_.begin());
            bufferStart_ = index;
            bufferCount_ = keep;
        } else if (index != end) {
            if (!SeekSource(index)) return false;
        } else {
            bufferStart_ = index;
            bufferCount_ = 0;
        }
        const std::size_t room = kBufferFrames - bufferCount_;
        const sf_count_t got = sf_readf_float(file_, raw_.data(), static_cast<sf_count_t>(room));
        for (sf_count_t i = 0; i < got; ++i) {
            const float left = raw_[static_cast<std::size_t>(i) * channels_];
            const float right = channels_ == 2 ? raw_[static_cast<std::size_t>(i) * 2 + 1] : left;
            buffer_[2 * bufferCount_] = left;
            buffer_[2 * bufferCount_ + 1] = right;
            ++bufferCount_;
        }
        return index < bufferStart_ + bufferCount_;
    }

    // Puts the file at source frame `index`, with an empty buffer.
    bool SeekSource(std::uint64_t index) {
        bufferCount_ = 0;
        if (exactSeek_) {
            bufferStart_ = index;
            return sf_seek(file_, static_cast<sf_count_t>(index), SEEK_SET) >= 0;
        }
        bufferStart_ = 0;
        if (sf_seek(file_, 0, SEEK_SET) < 0) return false;
        while (bufferStart_ < index) {
            const auto skip = static_cast<sf_count_t>(
                std::min<std::uint64_t>(index - bufferStart_, raw_.size() / channels_));
            const sf_count_t got = sf_readf_float(file_, raw_.data(), skip);
            if (got <= 0) return false;
            bufferStart_ += static_cast<std::uint64_t>(got);
        }
        return true;
    }

    SNDFILE* file_;
    std::size_t channels_;
    std::uint64_t rate_;
    std::uint64_t sourceFrames_;
    std::uint64_t frames_;
    bool exactSeek_;
    std::uint64_t position_ = 0;  // next 44100 Hz frame to read
    // Decoded source frames, as stereo, from source frame bufferStart_ on.
    std::array<float, 2 * kBufferFrames> buffer_{};
    std::array<float, 2 * kBufferFrames> raw_{};
    std::uint64_t bufferStart_ = 0;
    std::size_t bufferCount_ = 0;
};

}  // namespace

std::unique_ptr<CdTrackReader> OpenCdTrack(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) return nullptr;
    const bool usable = (info.channels == 1 || info.channels == 2) && info.samplerate > 0 &&
                        info.seekable && info.frames > 0 && info.frames < SF_COUNT_MAX;
    if (!usable || static_cast<std::uint64_t>(info.frames) * kCdFrameRate /
                           static_cast<std::uint64_t>(info.samplerate) ==
                       0) {
        sf_close(file);
        return nullptr;
    }
    return std::make_unique<SoundFileTrack>(file, info);
}

}  // namespace platform
