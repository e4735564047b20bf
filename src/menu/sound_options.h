// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The sound settings of the running program (the music source and the two volumes), the
// options page that changes them, and the move from one music source to another.
#pragma once

#include <array>
#include <cstdint>

enum SoundSystem : std::int32_t {
    Wav = 1,
    Cd = 2,
    Midi = 3,
};

// Levels in hundredths of a decibel on the sound device's scale: 0 is full volume, -10000
// silence. Each is always one of VolumeSteps.
extern std::int32_t musicVolume;
extern std::int32_t soundVolume;
// The active music source; Wav at start, changed only by SetSoundSystem.
extern SoundSystem currentSoundSystem;

// The twenty levels the volume bars step through, quietest first. The steps are coarse at the
// quiet end, where a decibel is hard to hear, and fine near full volume.
inline constexpr std::array<std::int32_t, 20> VolumeSteps = {
    -10000, -5000, -2500, -2000, -1500, -1000, -900, -800, -700, -600,
    -500,   -400,  -350,  -300,  -250,  -200,  -150, -100, -50,  0,
};

// Directions understood by Pfind.
inline constexpr std::int32_t kPfindDown = 1;
inline constexpr std::int32_t kPfindUp = 2;
inline constexpr std::int32_t kPfindRight = 3;
inline constexpr std::int32_t kPfindLeft = 4;

// What SndSetVolume applies.
inline constexpr std::int32_t kVolumeMusic = 1;
inline constexpr std::int32_t kVolumeEffects = 2;

// The page's rows.
inline constexpr std::int32_t kRowMusicVolume = 1;
inline constexpr std::int32_t kRowSoundVolume = 2;
inline constexpr std::int32_t kRowSoundSystem = 3;

// A volume bar: twenty places and the terminating zero.
using VolumeBar = std::array<char, 21>;

// Both stored volumes to 0 (full level), as at start.
void ResetVolumes();

// The sound set-up page on the menu panel; returns on ESCAPE.
void RunOptionsPage();
// Called after each change the options page makes (a volume step, a change of music source)
// and when it closes; nullptr for none. The shell stores the player's settings from here, so
// the settings file always holds what the page shows.
void SetSoundSettingsChangedHook(void (*hook)());

// Draws the page's texts over whatever is on the screen, `row` highlighted.
void DrawOptionsText(std::int32_t row, const char* musicBar, const char* soundBar,
                     SoundSystem system);

// One step of the cursor: DOWN and UP move `row` within 1..3, RIGHT and LEFT move `index`
// within 0..19; nothing wraps. Any other direction is fatal.
std::int32_t Pfind(std::int32_t direction, std::int32_t index, std::int32_t row);

// Applies the stored music (1) or effects (2) volume; for the effects the sample is played so
// the new level is heard at once. Any other target is fatal.
void SndSetVolume(std::int32_t target);

// Applies both stored levels to what sounds (the music level also to the CD drive and the MIDI
// synthesizer), without playing the sample.
void ApplyVolumes();

// Stops and closes the active music source, starts `newSystem` and applies the stored levels
// again.
void SetSoundSystem(SoundSystem newSystem);

// The bar text for a volume index: "." in every place but a "|" at `index`.
VolumeBar MakeVolumeBar(std::int32_t index);
// The position of `level` in VolumeSteps (the stored volumes are always in the table).
std::int32_t VolumeStepIndex(std::int32_t level);
