// The "cdaudio" device: a virtual CD drive whose disc is the folder "cd/" of the working
// directory. The disc holds the tracks track01.wav, track02.wav, ... up to the first one that is
// missing or unreadable; a disc is present while track01.wav is readable. The track list is read
// when the device opens and, while no disc shows, whenever it is asked for; once a disc shows it
// holds still until the device closes, so a track file removed or cut short meanwhile plays as
// silence and a folder changed in play is read at the next open. The tracks play back to back
// through the game's mixer, at the disc's own level.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/engine/audio_output.h"
#include "platform/engine/cd_track_file.h"
#include "platform/engine/mci_device.h"
#include "platform/host/host.h"

namespace platform {

namespace {

// Audio CDs hold at most 99 tracks.
constexpr int kMaxTracks = 99;

struct Track {
    std::string path;
    std::uint64_t dataOffset;
    std::uint64_t discStart;  // first frame of the track on the whole disc
    std::uint64_t frames;
};

class CdAudio final : public MciDevice, public AudioSource {
  public:
    CdAudio() {
        ReadDisc();
        AddAudioSource(this);
    }

    ~CdAudio() override {
        RemoveAudioSource(this);
        CloseTrackFile();
    }

    MCIERROR Play(DWORD flags, const MCI_PLAY_PARMS* params) override {
        if ((flags & (MCI_FROM | MCI_TO)) && params == nullptr) return MCIERR_NULL_PARAMETER_BLOCK;
        host::AudioLock lock;
        if (tracks_.empty()) ReadDisc();
        if (tracks_.empty()) return MCIERR_DEVICE_NOT_READY;
        std::uint64_t from = position_;
        std::uint64_t to = DiscFrames();
        if ((flags & MCI_FROM) && !ToDiscFrame(params->dwFrom, false, from)) {
            return MCIERR_OUTOFRANGE;
        }
        if ((flags & MCI_TO) && !ToDiscFrame(params->dwTo, true, to)) return MCIERR_OUTOFRANGE;
        if (from > to) return MCIERR_OUTOFRANGE;
        position_ = from;
        end_ = to;
        playing_ = from < to;
        return 0;
    }

    MCIERROR Stop() override {
        host::AudioLock lock;
        playing_ = false;
        return 0;
    }

    MCIERROR Status(DWORD flags, MCI_STATUS_PARMS* params) override {
        if (!(flags & MCI_STATUS_ITEM)) return MCIERR_MISSING_PARAMETER;
        host::AudioLock lock;
        if (tracks_.empty()) ReadDisc();
        switch (params->dwItem) {
            case MCI_STATUS_MODE:
                params->dwReturn = playing_ ? MCI_MODE_PLAY : MCI_MODE_STOP;
                return 0;
            case MCI_STATUS_MEDIA_PRESENT:
                params->dwReturn = tracks_.empty() ? FALSE : TRUE;
                return 0;
            case MCI_STATUS_TIME_FORMAT:
                params->dwReturn = timeFormat_;
                return 0;
            default:
                break;
        }
        if (tracks_.empty()) return MCIERR_DEVICE_NOT_READY;
        switch (params->dwItem) {
            case MCI_STATUS_NUMBER_OF_TRACKS:
                params->dwReturn = tracks_.size();
                return 0;
            case MCI_STATUS_CURRENT_TRACK:
                params->dwReturn = TrackAt(position_) + 1;
                return 0;
            case MCI_STATUS_POSITION:
                params->dwReturn = FromDiscFrame(position_);
                return 0;
            default:
                return MCIERR_UNSUPPORTED_FUNCTION;
        }
    }

    MCIERROR Set(DWORD flags, const MCI_SET_PARMS* params) override {
        const bool open = flags & MCI_SET_DOOR_OPEN;
        const bool closed = flags & MCI_SET_DOOR_CLOSED;
        const bool format = flags & MCI_SET_TIME_FORMAT;
        if (open && closed) return MCIERR_FLAGS_NOT_COMPATIBLE;
        if (!open && !closed && !format) return MCIERR_MISSING_PARAMETER;
        if (format) {
            if (params == nullptr) return MCIERR_NULL_PARAMETER_BLOCK;
            if (params->dwTimeFormat != MCI_FORMAT_MILLISECONDS &&
                params->dwTimeFormat != MCI_FORMAT_TMSF) {
                return MCIERR_BAD_TIME_FORMAT;
            }
            timeFormat_ = params->dwTimeFormat;
        }
        // The virtual drive has no tray: the door commands are accepted and change nothing.
        return 0;
    }

    void MixInto(std::int32_t* accumulator, int frames) override {
        std::uint64_t done = 0;
        const auto wanted = static_cast<std::uint64_t>(frames);
        while (playing_ && done < wanted) {
            const std::size_t t = TrackAt(position_);
            const Track& track = tracks_[t];
            const std::uint64_t trackEnd = track.discStart + track.frames;
            const std::uint64_t run =
                std::min({wanted - done, end_ - position_, trackEnd - position_});
            ReadFrames(t, position_ - track.discStart, accumulator + 2 * done, run);
            done += run;
            position_ += run;
            if (position_ >= end_) playing_ = false;
        }
    }

  private:
    void ReadDisc() {
        std::vector<Track> tracks;
        std::uint64_t start = 0;
        for (int number = 1; number <= kMaxTracks; ++number) {
            CdTrackLayout layout;
            const std::string path = CdTrackPath(number);
            if (!ReadCdTrackLayout(path, layout)) break;
            tracks.push_back({path, layout.dataOffset, start, layout.frames});
            start += layout.frames;
        }
        tracks_ = std::move(tracks);
        CloseTrackFile();
        position_ = std::min(position_, DiscFrames());
    }

    std::uint64_t DiscFrames() const {
        return tracks_.empty() ? 0 : tracks_.back().discStart + tracks_.back().frames;
    }

    // Index of the track holding disc frame `frame` (the last track for the very end).
    std::size_t TrackAt(std::uint64_t frame) const {
        std::size_t t = 0;
        while (t + 1 < tracks_.size() && tracks_[t + 1].discStart <= frame) ++t;
        return t;
    }

    // A position in the current time format to a frame on the disc. `isEnd` lets a position
    // name the very end of the disc, which no track start does.
    bool ToDiscFrame(DWORD position, bool isEnd, std::uint64_t& frame) const {
        if (timeFormat_ == MCI_FORMAT_TMSF) {
            const DWORD track = MCI_TMSF_TRACK(position);
            if (track < 1 || track > tracks_.size()) return false;
            const std::uint64_t offset =
                ((MCI_TMSF_MINUTE(position) * 60ull + MCI_TMSF_SECOND(position)) * 75 +
                 MCI_TMSF_FRAME(position)) *
                kSamplesPerCdFrame;
            const Track& t = tracks_[track - 1];
            if (offset >= t.frames) return false;
            frame = t.discStart + offset;
            return true;
        }
        frame = static_cast<std::uint64_t>(position) * kCdFrameRate / 1000;
        return isEnd ? frame <= DiscFrames() : frame < DiscFrames();
    }

    DWORD FromDiscFrame(std::uint64_t frame) const {
        if (timeFormat_ == MCI_FORMAT_TMSF) {
            const std::size_t t = TrackAt(frame);
            const std::uint64_t cdFrames = (frame - tracks_[t].discStart) / kSamplesPerCdFrame;
            return MCI_MAKE_TMSF(
                static_cast<DWORD>(t + 1), static_cast<DWORD>(cdFrames / (75 * 60)),
                static_cast<DWORD>(cdFrames / 75 % 60), static_cast<DWORD>(cdFrames % 75));
        }
        return static_cast<DWORD>(frame * 1000 / kCdFrameRate);
    }

    // Adds `count` frames of track `t` from its frame `offset`. What the file no longer holds
    // (it shrank since the disc was read) plays as silence.
    void ReadFrames(std::size_t t, std::uint64_t offset, std::int32_t* out, std::uint64_t count) {
        if (fileTrack_ != t || fileFrame_ != offset) {
            CloseTrackFile();
            file_ = std::fopen(tracks_[t].path.c_str(), "rb");
            if (file_ == nullptr ||
                std::fseek(file_, static_cast<long>(tracks_[t].dataOffset + offset * 4),
                           SEEK_SET) != 0) {
                CloseTrackFile();
                return;
            }
            fileTrack_ = t;
        }
        unsigned char buffer[4096];
        std::uint64_t left = count;
        while (left > 0) {
            const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left, 1024));
            const std::size_t got = std::fread(buffer, 4, want, file_);
            for (std::size_t i = 0; i < got * 2; ++i) {
                *out++ += static_cast<std::int16_t>(buffer[2 * i] | (buffer[2 * i + 1] << 8));
            }
            if (got < want) {
                CloseTrackFile();
                return;
            }
            left -= got;
        }
        fileFrame_ = offset + count;
    }

    void CloseTrackFile() {
        if (file_ != nullptr) std::fclose(file_);
        file_ = nullptr;
        fileTrack_ = static_cast<std::size_t>(-1);
        fileFrame_ = 0;
    }

    std::vector<Track> tracks_;
    DWORD timeFormat_ = MCI_FORMAT_MILLISECONDS;
    bool playing_ = false;
    std::uint64_t position_ = 0;  // next frame to play on the whole disc
    std::uint64_t end_ = 0;       // the frame the current play stops at
    // The track file the audio output reads from, and the track frame it is positioned at.
    std::FILE* file_ = nullptr;
    std::size_t fileTrack_ = static_cast<std::size_t>(-1);
    std::uint64_t fileFrame_ = 0;
};

}  // namespace

std::unique_ptr<MciDevice> OpenCdAudio(MCIERROR& error) {
    error = 0;
    return std::make_unique<CdAudio>();
}

}  // namespace platform
