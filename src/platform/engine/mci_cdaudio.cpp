// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The "cdaudio" device: a virtual CD drive whose disc is the folder "cd/" of the working
// directory. A disc is in the drive while the folder holds a track file (see cd_track_file.h
// for the names and formats); it holds the tracks 1, 2, ... up to the first one that is
// missing or unreadable, so a disc whose track 1 cannot play has no track at all, and the
// drive knows that at once. Each file that cannot play is named once, in a line the player
// reads through TakeFileProblems. The track list is read when the device opens and, while no
// disc shows, whenever it is asked for; once a disc shows it holds still until the device
// closes, so a track file removed or cut short meanwhile plays as silence and a folder changed
// in play is read at the next open. The tracks play back to back through the game's mixer,
// decoded ahead by a CdDiscStream so that the audio callback only copies, each at the
// loudness of the game's own music (cd_loudness_meter.h), measured once as the disc is read.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/engine/audio_output.h"
#include "platform/engine/cd_disc_stream.h"
#include "platform/engine/cd_loudness_meter.h"
#include "platform/engine/cd_track_file.h"
#include "platform/engine/mci_device.h"
#include "platform/host/host.h"

namespace platform {

namespace {

using Track = CdDiscTrack;

class CdAudio final : public MciDevice, public AudioSource {
  public:
    CdAudio() {
        ReadDisc();
        AddAudioSource(this, AudioLine::MusicDevices);
    }

    ~CdAudio() override { RemoveAudioSource(this); }

    MCIERROR Play(DWORD flags, const MCI_PLAY_PARMS* params) override {
        if ((flags & (MCI_FROM | MCI_TO)) && params == nullptr) return MCIERR_NULL_PARAMETER_BLOCK;
        if (!discPresent_) ReadDisc();
        std::uint64_t from = 0;
        std::uint64_t to = 0;
        {
            host::AudioLock lock;
            if (tracks_.empty()) return MCIERR_DEVICE_NOT_READY;
            from = position_;
            to = DiscFrames();
            if ((flags & MCI_FROM) && !ToDiscFrame(params->dwFrom, false, from)) {
                return MCIERR_OUTOFRANGE;
            }
            if ((flags & MCI_TO) && !ToDiscFrame(params->dwTo, true, to)) {
                return MCIERR_OUTOFRANGE;
            }
            if (from > to) return MCIERR_OUTOFRANGE;
            playing_ = false;
        }
        // The audio callback no longer reads the stream: decode the new place outside the
        // audio lock, then let it play.
        if (from < to) stream_.Restart(tracks_, from);
        host::AudioLock lock;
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
        if (!discPresent_) ReadDisc();
        host::AudioLock lock;
        switch (params->dwItem) {
            case MCI_STATUS_MODE:
                params->dwReturn = playing_ ? MCI_MODE_PLAY : MCI_MODE_STOP;
                return 0;
            case MCI_STATUS_MEDIA_PRESENT:
                params->dwReturn = discPresent_ ? TRUE : FALSE;
                return 0;
            case MCI_STATUS_TIME_FORMAT:
                params->dwReturn = timeFormat_;
                return 0;
            case MCI_STATUS_NUMBER_OF_TRACKS:
                if (!discPresent_) return MCIERR_DEVICE_NOT_READY;
                params->dwReturn = tracks_.size();
                return 0;
            default:
                break;
        }
        if (tracks_.empty()) return MCIERR_DEVICE_NOT_READY;
        switch (params->dwItem) {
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

    std::vector<std::string> TakeFileProblems() override {
        std::vector<std::string> lines = std::exchange(problems_, {});
        for (std::string& line : stream_.TakeProblems()) {
            // A file the disc read already named is not named again from play.
            if (std::find(named_.begin(), named_.end(), line) == named_.end()) {
                lines.push_back(std::move(line));
            }
        }
        return lines;
    }

    void MixInto(std::int32_t* accumulator, int frames) override {
        std::uint64_t done = 0;
        const auto wanted = static_cast<std::uint64_t>(frames);
        while (playing_ && done < wanted) {
            const std::uint64_t run = std::min(wanted - done, end_ - position_);
            stream_.MixInto(accumulator + 2 * done, run);
            done += run;
            position_ += run;
            if (position_ >= end_) playing_ = false;
        }
    }

  private:
    // What the last look at the disc found about each track file.
    struct Known {
        std::uintmax_t size;
        std::filesystem::file_time_type time;
        std::uint64_t frames;  // 0: unreadable
    };

    // Reads the disc's track list. Runs only while nothing plays, outside the audio lock: the
    // audio callback does not look at the tracks then. A track file is opened again only when
    // its size or time changed since the last look, since a drive is asked about its disc often;
    // so a file that cannot play is named once, not at every look.
    void ReadDisc() {
        const std::vector<std::string> files = ListCdTrackFiles("cd");
        std::vector<Track> tracks;
        std::map<std::string, Known> known;
        std::uint64_t start = 0;
        for (const std::string& path : files) {
            if (path.empty()) break;
            const std::uint64_t frames = LookAt(path, known);
            if (frames == 0) break;
            tracks.push_back({path, start, frames});
            start += frames;
        }
        const bool anyFile = std::any_of(files.begin(), files.end(),
                                         [](const std::string& path) { return !path.empty(); });
        if (anyFile && files[0].empty()) {
            Tell("cd/",
                 "no track 1 (track1 or track01 in WAV, FLAC, Ogg, Opus or MP3), so the "
                 "disc plays nothing");
        }
        known_ = std::move(known);
        tracks_ = std::move(tracks);
        discPresent_ = anyFile;
        position_ = std::min(position_, DiscFrames());
        if (discPresent_) {
            std::vector<std::string> paths;
            for (const Track& t : tracks_) paths.push_back(t.path);
            meter_.Measure(paths);
        }
    }

    // The length of track file `path`, 0 when it cannot play, from the last look when the file
    // has not changed since; the file's line is told when it is found unplayable.
    std::uint64_t LookAt(const std::string& path, std::map<std::string, Known>& known) {
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);
        const auto time = error ? std::filesystem::file_time_type{}
                                : std::filesystem::last_write_time(path, error);
        if (error) {
            Tell(path, "cannot be read (" + error.message() + ")");
            return 0;
        }
        const auto seen = known_.find(path);
        std::uint64_t frames = 0;
        if (seen != known_.end() && seen->second.size == size && seen->second.time == time) {
            frames = seen->second.frames;
        } else {
            std::string problem;
            if (const auto reader = OpenCdTrack(path, problem)) {
                frames = reader->Frames();
            } else {
                Tell(path, problem);
            }
        }
        known[path] = {size, time, frames};
        return frames;
    }

    // Keeps one line about `path` for the player, unless the same line was kept before.
    void Tell(const std::string& path, const std::string& what) {
        const std::string line = path + ": " + what;
        if (std::find(named_.begin(), named_.end(), line) != named_.end()) return;
        named_.push_back(line);
        problems_.push_back(line);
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

    std::vector<Track> tracks_;
    DWORD timeFormat_ = MCI_FORMAT_MILLISECONDS;
    bool playing_ = false;
    std::uint64_t position_ = 0;  // next frame to play on the whole disc
    std::uint64_t end_ = 0;       // the frame the current play stops at
    std::map<std::string, Known> known_;
    bool discPresent_ = false;
    std::vector<std::string> problems_;  // lines not yet taken
    std::vector<std::string> named_;     // every line kept since the device opened
    CdLoudnessMeter meter_;
    CdDiscStream stream_{&meter_};
};

}  // namespace

std::unique_ptr<MciDevice> OpenCdAudio(MCIERROR& error) {
    error = 0;
    return std::make_unique<CdAudio>();
}

}  // namespace platform
