// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The "sequencer" device in the browser. The synthesizer is not in the page; the build renders
// the game's song with it and the General MIDI soundfont into "<song>.wav" beside the song, and
// this device plays that track with the sequencer's behaviour: the song file is checked as
// before, play from the start, stop keeping the place, play on from there, the mode and the
// position in ticks of the song (from the song's own tempo changes), and the end of the song.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/audio_output.h"
#include "platform/engine/cd_track_file.h"
#include "platform/engine/mci_device.h"
#include "platform/engine/mci_sequencer_commands.h"
#include "platform/engine/midi_file_check.h"
#include "platform/host/host.h"
#include "util/byte_order.h"

namespace platform {

namespace {

// A quarter note lasts half a second until the song says otherwise.
constexpr std::uint32_t kDefaultTempo = 500000;

struct TempoChange {
    std::uint64_t tick;
    std::uint32_t microsPerQuarter;
};

// The tempo changes of a song that CheckStandardMidiFile has passed, in tick order.
std::vector<TempoChange> ReadTempoMap(const std::vector<std::uint8_t>& song) {
    std::vector<TempoChange> changes;
    std::size_t at = 14;
    while (at + 8 <= song.size()) {
        const std::size_t length = util::ReadBe32(song.data() + at + 4);
        const std::size_t end = std::min(song.size(), at + 8 + length);
        if (std::equal(song.begin() + at, song.begin() + at + 4, "MTrk")) {
            std::size_t p = at + 8;
            std::uint64_t tick = 0;
            std::uint8_t status = 0;
            while (p < end) {
                std::uint32_t delta = 0;
                while (p < end) {
                    delta = (delta << 7) | (song[p] & 0x7F);
                    if ((song[p++] & 0x80) == 0) break;
                }
                tick += delta;
                if (p >= end) break;
                if (song[p] & 0x80) status = song[p++];
                if (status == 0xFF || status == 0xF0 || status == 0xF7) {
                    const std::uint8_t type = status == 0xFF && p < end ? song[p++] : 0;
                    std::uint32_t size = 0;
                    while (p < end) {
                        size = (size << 7) | (song[p] & 0x7F);
                        if ((song[p++] & 0x80) == 0) break;
                    }
                    if (status == 0xFF && type == 0x51 && size == 3 && p + 3 <= end) {
                        changes.push_back({tick, util::ReadBe24(song.data() + p)});
                    }
                    p += size;
                    status = 0;
                } else {
                    const std::uint8_t kind = status & 0xF0;
                    p += (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
                }
            }
        }
        at += 8 + length;
    }
    std::stable_sort(changes.begin(), changes.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    return changes;
}

class TrackSequencer final : public SequencerCommands, public AudioSource {
  public:
    ~TrackSequencer() override { RemoveAudioSource(this); }

    MCIERROR Open(const char* element) {
        std::vector<std::uint8_t> song;
        MidiFileSummary summary;
        if (const MCIERROR refused = ReadSongFile(element, song, summary)) return refused;
        ticksPerQuarter_ = static_cast<std::uint64_t>(summary.ticksPerQuarter);
        totalTicks_ = summary.totalTicks;
        tempos_ = ReadTempoMap(song);
        // Without its rendering the song cannot sound, as without a soundfont on the desktop.
        std::string unplayable;
        track_ = OpenCdTrack(std::string(element) + ".wav", unplayable);
        if (track_ == nullptr) return MCIERR_SEQ_NOMIDIPRESENT;
        AddAudioSource(this, AudioLine::MusicDevices);
        return 0;
    }

  protected:
    void Rewind() override {
        frame_ = 0;
        track_->Seek(0);
    }

    bool StartPlaying() override { return true; }

    void StopPlaying() override {}

    std::uint64_t CurrentTick() override { return TickAt(frame_); }

  public:
    void MixInto(std::int32_t* accumulator, int frames) override {
        if (!Playing()) return;
        buffer_.resize(2 * static_cast<std::size_t>(frames));
        const std::size_t got = track_->Read(buffer_.data(), static_cast<std::size_t>(frames));
        for (std::size_t i = 0; i < 2 * got; ++i) accumulator[i] += buffer_[i];
        frame_ += got;
        // The song is over once its last tick has played (or its rendering has run out).
        if (got < static_cast<std::size_t>(frames) || TickAt(frame_) >= totalTicks_) SongEnded();
    }

  private:
    // The song's tick at `frame` of the rendering, through its tempo changes.
    std::uint64_t TickAt(std::uint64_t frame) const {
        const double seconds = static_cast<double>(frame) / host::kAudioRate;
        double elapsed = 0;
        std::uint64_t tick = 0;
        std::uint32_t tempo = kDefaultTempo;
        for (const TempoChange& change : tempos_) {
            const double span = static_cast<double>(change.tick - tick) * tempo * 1e-6 /
                                static_cast<double>(ticksPerQuarter_);
            if (elapsed + span > seconds) break;
            elapsed += span;
            tick = change.tick;
            tempo = change.microsPerQuarter;
        }
        return tick + static_cast<std::uint64_t>((seconds - elapsed) * 1e6 / tempo *
                                                 static_cast<double>(ticksPerQuarter_));
    }

    std::unique_ptr<CdTrackReader> track_;
    std::vector<TempoChange> tempos_;
    std::uint64_t ticksPerQuarter_ = 1;
    std::uint64_t totalTicks_ = 0;
    std::uint64_t frame_ = 0;  // the next frame of the rendering to play
    std::vector<std::int16_t> buffer_;
};

}  // namespace

// The browser has no soundfonts to choose from: the song was rendered with one at build time.
std::vector<std::string> DefaultSoundFontSearchPaths() {
    return {};
}

void SetChosenSoundFont(std::string) {}

void SetSoundFontSearchPaths(std::vector<std::string>) {}

std::unique_ptr<MciDevice> OpenSequencer(const char* element, MCIERROR& error) {
    auto sequencer = std::make_unique<TrackSequencer>();
    error = sequencer->Open(element);
    if (error != 0) return nullptr;
    return sequencer;
}

}  // namespace platform
