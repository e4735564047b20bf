// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The "sequencer" device: one Standard MIDI File played by FluidSynth into the game's own mixer.
// The MIDI player runs on the synthesizer's sample clock, so the song advances exactly as fast
// as its audio is rendered: at the sound card's pace in the game, and at the pace a test pulls
// audio in the tests.
#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/audio_output.h"
#include "platform/engine/mci_device.h"
#include "platform/engine/mci_sequencer_commands.h"
#include "platform/engine/midi_file_check.h"
#include "platform/host/host.h"
#include "util/byte_order.h"

namespace platform {

namespace {

// The synthesizer's own default level is meant for mixing many instruments on a desk; the game
// wants the music about as loud as its effects.
constexpr double kSynthGain = 0.5;

std::vector<std::string>& SoundFontSearchPaths() {
    static std::vector<std::string> paths = DefaultSoundFontSearchPaths();
    return paths;
}

std::string& ChosenSoundFont() {
    static std::string path;
    return path;
}

// The soundfonts the player chose, in the order they are tried: the environment's, then the
// settings file's.
std::vector<std::string> ChosenSoundFonts() {
    std::vector<std::string> chosen;
    const char* fromEnvironment = std::getenv("BRAKMOOR_SOUNDFONT");
    if (fromEnvironment != nullptr && *fromEnvironment != '\0')
        chosen.emplace_back(fromEnvironment);
    if (!ChosenSoundFont().empty() && (chosen.empty() || chosen[0] != ChosenSoundFont())) {
        chosen.push_back(ChosenSoundFont());
    }
    return chosen;
}

// True when `path` starts as a SoundFont 2 file and holds all its RIFF form claims: a file cut
// short (a broken download) is refused here, before the synthesizer's loaders complain about it
// in their own words.
bool LooksLikeWholeSoundFont(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    unsigned char head[12] = {};
    if (!file.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    const std::uint64_t claimed = util::ReadLe32(head + 4);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    return !ec && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "sfbk", 4) == 0 &&
           size >= claimed + 8;
}

// Loads a soundfont the player chose. The game says once a run which file did not load, and
// looks on; the synthesizer's own complaint is held back.
bool LoadChosenSoundFont(fluid_synth_t* synth, const std::string& path) {
    bool loaded = false;
    if (LooksLikeWholeSoundFont(path)) {
        fluid_set_log_function(FLUID_ERR, nullptr, nullptr);
        loaded = fluid_synth_sfload(synth, path.c_str(), 1) != FLUID_FAILED;
        fluid_set_log_function(FLUID_ERR, fluid_default_log_function, nullptr);
    }
    static std::set<std::string> reported;
    if (!loaded && reported.insert(path).second) {
        std::fprintf(stderr,
                     "Brakmoor: the soundfont \"%s\" could not be loaded; looking for another\n",
                     path.c_str());
    }
    return loaded;
}

// Every candidate soundfont file in search order: named files first, then the ".sf2" files of
// named folders in name order.
std::vector<std::string> SoundFontCandidates() {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::error_code ec;
    for (const std::string& path : SoundFontSearchPaths()) {
        if (std::filesystem::is_regular_file(path, ec)) {
            files.push_back(path);
        } else if (std::filesystem::is_directory(path, ec)) {
            folders.push_back(path);
        }
    }
    for (const std::string& folder : folders) {
        std::vector<std::string> found;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (it->path().extension() == ".sf2" && it->is_regular_file(ec)) {
                found.push_back(it->path().string());
            }
        }
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

// The synthesizer reports every instrument a song asks for that the soundfont lacks; the game
// has no use for that chatter. Errors still reach stderr.
void QuietSynthesizerWarnings() {
    static const bool done = [] {
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        return true;
    }();
    (void)done;
}

class Sequencer final : public SequencerCommands, public AudioSource {
  public:
    ~Sequencer() override {
        // Once off the output the audio thread never looks at the synthesizer again, so it
        // is taken apart (its soundfont freed) without holding up the sound.
        RemoveAudioSource(this);
        if (player_ != nullptr) delete_fluid_player(player_);
        if (synth_ != nullptr) delete_fluid_synth(synth_);
        if (settings_ != nullptr) delete_fluid_settings(settings_);
    }

    MCIERROR Open(const char* element) {
        MidiFileSummary summary;
        if (const MCIERROR refused = ReadSongFile(element, song_, summary)) return refused;

        QuietSynthesizerWarnings();
        settings_ = new_fluid_settings();
        if (settings_ == nullptr) return MCIERR_OUT_OF_MEMORY;
        fluid_settings_setstr(settings_, "player.timing-source", "sample");
        fluid_settings_setnum(settings_, "synth.sample-rate", host::kAudioRate);
        fluid_settings_setnum(settings_, "synth.gain", kSynthGain);
        fluid_settings_setint(settings_, "synth.lock-memory", 0);
        // The synthesizer is the device's own until it joins the output: it is made and its
        // soundfont loaded (a quarter of a second and more) without the audio lock, so the
        // sound already playing goes on meanwhile.
        synth_ = new_fluid_synth(settings_);
        if (synth_ == nullptr) return MCIERR_OUT_OF_MEMORY;
        // The library's own default soundfont setting names a file that Debian does not
        // install, so the soundfont is always loaded by hand.
        bool loaded = false;
        for (const std::string& chosen : ChosenSoundFonts()) {
            if (LoadChosenSoundFont(synth_, chosen)) {
                loaded = true;
                break;
            }
        }
        for (const std::string& candidate :
             loaded ? std::vector<std::string>{} : SoundFontCandidates()) {
            if (fluid_synth_sfload(synth_, candidate.c_str(), 1) != FLUID_FAILED) {
                loaded = true;
                break;
            }
        }
        if (!loaded) return MCIERR_SEQ_NOMIDIPRESENT;
        player_ = new_fluid_player(synth_);
        if (player_ == nullptr) return MCIERR_OUT_OF_MEMORY;
        if (fluid_player_add_mem(player_, song_.data(), song_.size()) != FLUID_OK) {
            return MCIERR_INVALID_FILE;
        }
        fluid_player_set_loop(player_, 1);  // once: the game repeats the song itself
        AddAudioSource(this, AudioLine::MusicDevices);
        return 0;
    }

  protected:
    void Rewind() override { fluid_player_seek(player_, 0); }

    bool StartPlaying() override { return fluid_player_play(player_) == FLUID_OK; }

    void StopPlaying() override {
        // The player keeps its tick; the notes it was holding would otherwise ring on.
        fluid_player_stop(player_);
        fluid_synth_all_sounds_off(synth_, -1);
    }

    std::uint64_t CurrentTick() override {
        return static_cast<std::uint64_t>(fluid_player_get_current_tick(player_));
    }

  public:
    void MixInto(std::int32_t* accumulator, int frames) override {
        const auto count = static_cast<std::size_t>(frames);
        if (left_.size() < count) {
            left_.resize(count);
            right_.resize(count);
        }
        fluid_synth_write_float(synth_, frames, left_.data(), 0, 1, right_.data(), 0, 1);
        for (std::size_t i = 0; i < count; ++i) {
            accumulator[2 * i] += static_cast<std::int32_t>(std::lround(left_[i] * 32767.0f));
            accumulator[2 * i + 1] += static_cast<std::int32_t>(std::lround(right_[i] * 32767.0f));
        }
        if (Playing() && SongHasEnded()) SongEnded();
    }

  private:
    // The song is over once its last tick has played. The player's own "done" status comes
    // later (it waits for the notes to die away) and also covers a song it could not load.
    bool SongHasEnded() const {
        if (fluid_player_get_status(player_) == FLUID_PLAYER_DONE) return true;
        const int total = fluid_player_get_total_ticks(player_);
        return total > 0 && fluid_player_get_current_tick(player_) >= total;
    }

    std::vector<std::uint8_t> song_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr;
    std::vector<float> left_;
    std::vector<float> right_;
};

}  // namespace

std::string SoundFontToLoad() {
    for (const std::string& chosen : ChosenSoundFonts()) {
        if (LooksLikeWholeSoundFont(chosen)) return chosen;
    }
    for (const std::string& candidate : SoundFontCandidates()) {
        if (LooksLikeWholeSoundFont(candidate)) return candidate;
    }
    return {};
}

std::vector<std::string> DefaultSoundFontSearchPaths() {
    return {
        "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/sounds/sf2/TimGM6mb.sf2",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/soundfonts/default.sf2",
        "/usr/share/soundfonts/FluidR3_GM.sf2",
        "/usr/share/sounds/sf2",
        "/usr/share/soundfonts",
        "/usr/local/share/sounds/sf2",
        "/usr/local/share/soundfonts",
    };
}

void SetChosenSoundFont(std::string path) {
    ChosenSoundFont() = std::move(path);
}

void SetSoundFontSearchPaths(std::vector<std::string> paths) {
    SoundFontSearchPaths() = std::move(paths);
}

std::unique_ptr<MciDevice> OpenSequencer(const char* element, MCIERROR& error) {
    auto sequencer = std::make_unique<Sequencer>();
    error = sequencer->Open(element);
    if (error != 0) return nullptr;
    return sequencer;
}

}  // namespace platform
