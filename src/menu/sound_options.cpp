// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "menu/sound_options.h"

#include <algorithm>

#include "base/fatal_error.h"
#include "music/cd_audio.h"
#include "music/midi_music.h"
#include "platform/winapi/mci.h"
#include "sound/effect_voices.h"
#include "sound/sound_device.h"

std::int32_t musicVolume = 0;
std::int32_t soundVolume = 0;
SoundSystem currentSoundSystem = Wav;

void ResetVolumes() {
    musicVolume = 0;
    soundVolume = 0;
}

std::int32_t Pfind(std::int32_t direction, std::int32_t index, std::int32_t row) {
    switch (direction) {
        case kPfindDown:
            return row == kRowSoundSystem ? row : row + 1;
        case kPfindUp:
            return row == kRowMusicVolume ? row : row - 1;
        case kPfindRight:
            return index == static_cast<std::int32_t>(VolumeSteps.size()) - 1 ? index : index + 1;
        case kPfindLeft:
            return index == 0 ? index : index - 1;
        default:
            ReportFatalError("Menu Error", "Bad Directional Data sent to Pfind in Setup");
    }
}

namespace {

// The music volume sets the wave stream and, standing in for the system mixer the player
// used for them, the CD drive's and the synthesizer's level: one level for the music,
// whichever source plays it.
void ApplyMusicVolume() {
    dsSetVolume(kVolumeMusic, musicVolume);
    platform::SetMusicDeviceLevel(musicVolume);
}

}  // namespace

void ApplyVolumes() {
    ApplyMusicVolume();
    dsSetVolume(kVolumeEffects, soundVolume);
}

void SndSetVolume(std::int32_t target) {
    switch (target) {
        case kVolumeMusic:
            ApplyMusicVolume();
            break;
        case kVolumeEffects:
            dsSetVolume(kVolumeEffects, soundVolume);
            dsPlaySound(SFX_SAMPLE, false, false);
            break;
        default:
            ReportFatalError("Sound Setup Error", "Bad sys name sent to SndSetVolume");
    }
}

namespace {

// Each player is stopped before it is closed, and then switched off so that its dispatcher
// ignores the per-frame upkeep until it is started again.
void LeaveCd() {
    CDProcess(CD_STOP);
    CDProcess(CD_CLOSE);
    CDInit(false);
}

void LeaveMidi() {
    midiProcess(MIDI_STOP);
    midiProcess(MIDI_CLOSE);
    midiInit(false);
}

// Wave music lives in the sound device; leaving it makes the device again without streaming,
// so the effects keep playing.
void LeaveWav() {
    dsStreamingProcess(SND_SHUTDOWN);
    dsInit(false);
}

}  // namespace

// The options page calls this only when the source shown differs from the active one.
void SetSoundSystem(SoundSystem newSystem) {
    switch (newSystem) {
        case Wav:
            if (currentSoundSystem == Cd) LeaveCd();
            if (currentSoundSystem == Midi) LeaveMidi();
            // A fresh device with streaming: the music starts again from its beginning.
            dsShutdown();
            dsInit(true);
            dsStreamingProcess(SND_UPDATE);
            break;
        case Cd:
            if (currentSoundSystem == Wav) LeaveWav();
            if (currentSoundSystem == Midi) LeaveMidi();
            CDProcess(CD_CLOSE);
            CDInit(true);
            break;
        case Midi:
            if (currentSoundSystem == Wav) LeaveWav();
            if (currentSoundSystem == Cd) LeaveCd();
            midiInit(true);
            break;
        default:
            return;
    }
    currentSoundSystem = newSystem;
    // A sound device made again starts at full volume; the levels the page shows (and the
    // settings file keeps) go back on at once, so silenced effects stay silent.
    ApplyVolumes();
}

VolumeBar MakeVolumeBar(std::int32_t index) {
    VolumeBar bar{};
    std::fill(bar.begin(), bar.end() - 1, '.');
    bar[static_cast<std::size_t>(index)] = '|';
    bar.back() = '\0';
    return bar;
}

std::int32_t VolumeStepIndex(std::int32_t level) {
    const auto* found = std::find(VolumeSteps.begin(), VolumeSteps.end(), level);
    // The stored volumes change only by stepping through the table; a level outside it would
    // be a fault elsewhere, and full volume is the start value.
    if (found == VolumeSteps.end()) return static_cast<std::int32_t>(VolumeSteps.size()) - 1;
    return static_cast<std::int32_t>(found - VolumeSteps.begin());
}
