// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The browser's track reader: the decoders of the desktop are not in the page, so the disc plays
// WAV files (8- or 16-bit PCM, mono or stereo, any rate), as the game's own tracks are. A track
// that the page fetches only when it is first needed is fetched here, before it is opened.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/engine/cd_track_file.h"
#include "platform/host/web/web_files.h"
#include "util/byte_order.h"

namespace platform {

namespace {

struct WavLayout {
    int channels = 0;
    int bits = 0;
    std::uint64_t rate = 0;
    long dataStart = 0;
    std::uint64_t sourceFrames = 0;
};

// Walks the RIFF chunks for "fmt " and "data"; false for anything but PCM the reader plays.
bool ReadWavLayout(std::FILE* file, WavLayout& layout) {
    unsigned char head[12];
    if (std::fread(head, 1, 12, file) != 12 || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0) {
        return false;
    }
    bool haveFormat = false;
    for (;;) {
        unsigned char chunk[8];
        if (std::fread(chunk, 1, 8, file) != 8) return false;
        const std::uint32_t size = util::ReadLe32(chunk + 4);
        const long start = std::ftell(file);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char format[16];
            if (size < 16 || std::fread(format, 1, 16, file) != 16) return false;
            layout.channels = util::ReadLe16(format + 2);
            layout.rate = util::ReadLe32(format + 4);
            layout.bits = util::ReadLe16(format + 14);
            if (util::ReadLe16(format) != 1 || (layout.channels != 1 && layout.channels != 2) ||
                (layout.bits != 8 && layout.bits != 16) || layout.rate == 0) {
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return false;
            // A file cut short holds fewer frames than its chunk claims: only what is there.
            std::fseek(file, 0, SEEK_END);
            const long end = std::ftell(file);
            const std::uint64_t held = std::min<std::uint64_t>(size, end > start ? end - start : 0);
            layout.dataStart = start;
            layout.sourceFrames =
                held / (static_cast<std::uint64_t>(layout.channels) * layout.bits / 8);
            return layout.sourceFrames > 0;
        }
        if (std::fseek(file, start + static_cast<long>(size + (size & 1)), SEEK_SET) != 0) {
            return false;
        }
    }
}

// Frames in 44100 Hz stereo, mono doubled and other rates interpolated between neighbouring
// source frames, as the desktop's reader does.
class WavTrack final : public CdTrackReader {
  public:
    WavTrack(std::FILE* file, const WavLayout& layout)
        : file_(file), layout_(layout), frames_(layout.sourceFrames * kCdFrameRate / layout.rate) {}
    ~WavTrack() override { std::fclose(file_); }

    std::uint64_t Frames() const override { return frames_; }

    bool Seek(std::uint64_t frame) override {
        if (frame > frames_) return false;
        position_ = frame;
        bufferCount_ = 0;
        return true;
    }

    std::size_t Read(std::int16_t* out, std::size_t frames) override {
        const auto wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(frames, frames_ - position_));
        std::size_t done = 0;
        for (; done < wanted; ++done, ++position_) {
            const std::uint64_t index = position_ * layout_.rate / kCdFrameRate;
            if (!Buffer(index)) break;
            const std::int16_t* a = &buffer_[2 * (index - bufferStart_)];
            const bool last = index + 1 >= bufferStart_ + bufferCount_;
            const std::int16_t* b = last ? a : a + 2;
            const float t = static_cast<float>(position_ * layout_.rate % kCdFrameRate) /
                            static_cast<float>(kCdFrameRate);
            out[2 * done] = static_cast<std::int16_t>(a[0] + (b[0] - a[0]) * t);
            out[2 * done + 1] = static_cast<std::int16_t>(a[1] + (b[1] - a[1]) * t);
        }
        return done;
    }

  private:
    static constexpr std::size_t kBufferFrames = 4096;

    // Makes source frame `index` and, where the file has it, the next one present.
    bool Buffer(std::uint64_t index) {
        const std::uint64_t last = std::min(index + 1, layout_.sourceFrames - 1);
        if (index >= bufferStart_ && last < bufferStart_ + bufferCount_) return true;
        bufferStart_ = index;
        const auto count = static_cast<std::size_t>(
            std::min<std::uint64_t>(kBufferFrames, layout_.sourceFrames - index));
        const std::size_t frameBytes =
            static_cast<std::size_t>(layout_.channels) * layout_.bits / 8;
        std::fseek(file_, layout_.dataStart + static_cast<long>(index * frameBytes), SEEK_SET);
        const std::size_t got = std::fread(raw_.data(), frameBytes, count, file_);
        for (std::size_t i = 0; i < got; ++i) {
            for (int c = 0; c < 2; ++c) {
                const std::size_t sample = i * layout_.channels + (layout_.channels == 2 ? c : 0);
                buffer_[2 * i + c] =
                    layout_.bits == 16
                        ? static_cast<std::int16_t>(util::ReadLe16(&raw_[2 * sample]))
                        : static_cast<std::int16_t>((raw_[sample] - 128) * 256);
            }
        }
        bufferCount_ = got;
        return got > 0;
    }

    std::FILE* file_;
    WavLayout layout_;
    std::uint64_t frames_;
    std::uint64_t position_ = 0;
    std::array<unsigned char, kBufferFrames * 4> raw_{};
    std::array<std::int16_t, kBufferFrames * 2> buffer_{};
    std::uint64_t bufferStart_ = 0;
    std::size_t bufferCount_ = 0;
};

}  // namespace

std::unique_ptr<CdTrackReader> OpenCdTrack(const std::string& path, std::string& problem) {
    problem = "the page cannot fetch the file";
    if (!host::web::FetchWhenFirstNeeded(path)) return nullptr;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return nullptr;
    WavLayout layout;
    if (!ReadWavLayout(file, layout) || layout.sourceFrames * kCdFrameRate / layout.rate == 0) {
        problem = "not a WAV file of PCM sound the page plays";
        std::fclose(file);
        return nullptr;
    }
    problem.clear();
    return std::make_unique<WavTrack>(file, layout);
}

}  // namespace platform
