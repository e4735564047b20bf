// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/kept_settings.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "input/keyboard.h"
#include "input/player_keys.h"
#include "menu/sound_options.h"
#include "platform/winapi/mci.h"
#include "platform/winapi/window.h"
#include "settings/settings_file.h"

namespace {

struct Kept {
    settings::SettingsFile file;
    settings::PlayerSettings values;
};

std::unique_ptr<Kept>& TheKept() {
    static std::unique_ptr<Kept> kept;
    return kept;
}

// The player's keys and soundfont; they go in before the keyboard and the synthesizer are set
// up, so that both start with them.
void UsePlayerChoices(const settings::PlayerSettings& values) {
    platform::SetChosenSoundFont(values.soundfont);
    for (std::size_t i = 0; i < kBindableActions.size(); ++i) {
        SetPlayerKey(kBindableActions[i].slot, values.keys[i]);
    }
}

}  // namespace

void LoadKeptSettings(std::optional<bool> fullscreenFromCommandLine) {
    const std::string path =
        settings::SettingsFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (path.empty()) {
        std::fprintf(stderr,
                     "Brakmoor: neither XDG_CONFIG_HOME nor HOME is set; settings are "
                     "not kept\n");
        return;
    }
    auto kept = std::make_unique<Kept>(Kept{settings::SettingsFile(path), {}});
    kept->values = kept->file.Load(stderr);
    UsePlayerChoices(kept->values);
    // A window asked for on the command line or in the environment holds for this run only;
    // the file keeps the player's own choice.
    SetWindowFullscreen(settings::StartsFullscreen(
        fullscreenFromCommandLine, std::getenv("BRAKMOOR_WINDOWED"), kept->values.fullscreen));
    TheKept() = std::move(kept);
    SetSoundSettingsChangedHook(&SaveKeptSettings);
}

void ApplyKeptSettings() {
    const Kept* kept = TheKept().get();
    if (kept == nullptr) return;
    // The source first, through the options page's own switch: a new source makes the sound
    // device again, and its buffers start at full volume.
    if (kept->values.musicSource != currentSoundSystem) SetSoundSystem(kept->values.musicSource);
    musicVolume = kept->values.musicVolume;
    soundVolume = kept->values.effectsVolume;
    ApplyVolumes();
}

void SaveKeptSettings() {
    Kept* kept = TheKept().get();
    if (kept == nullptr) return;
    kept->values.musicVolume = musicVolume;
    kept->values.effectsVolume = soundVolume;
    kept->values.musicSource = currentSoundSystem;
    kept->file.Save(kept->values, stderr);
}

void KeepWindowMode(bool fullscreen) {
    Kept* kept = TheKept().get();
    if (kept == nullptr) return;
    kept->values.fullscreen = fullscreen;
    SaveKeptSettings();
}

void ForgetKeptSettings() {
    TheKept().reset();
    UsePlayerChoices({});
    SetSoundSettingsChangedHook(nullptr);
}
