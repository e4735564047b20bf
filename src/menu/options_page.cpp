// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The sound set-up page: three rows on the menu panel, "Music Volume", "Sound Volume" and
// "Sound System". UP and DOWN choose the row, LEFT and RIGHT change its value, ENTER switches
// the music to the source shown, ESCAPE goes back to the menu. Volumes apply at once; a music
// source applies only on ENTER.
#include "base/player_wait.h"
#include "graphics/sprite_sheets.h"
#include "input/keyboard.h"
#include "menu/direct_drawing.h"
#include "menu/menu_screen.h"
#include "menu/sound_options.h"
#include "sound/sound_device.h"

namespace {

// LEFT and RIGHT are held keys and act on every pass, so this sets the pace of a held key: a
// pass rests this long unless a key or a window event comes first.
constexpr DWORD kPassDelayMs = 75;

// One volume row: the stored level, its place in the steps and its bar.
struct VolumeRow {
    std::int32_t& level;
    std::int32_t index;
    VolumeBar bar;
};

// One step of a volume bar and its stored level. At either end the bar stays where it is; the
// page applies the level (and plays the sample) all the same, so the player hears the limit.
void StepVolume(VolumeRow& volume, bool decrease) {
    volume.bar[static_cast<std::size_t>(volume.index)] = '.';
    volume.index = Pfind(decrease ? kPfindLeft : kPfindRight, volume.index, 0);
    volume.bar[static_cast<std::size_t>(volume.index)] = '|';
    volume.level = VolumeSteps[static_cast<std::size_t>(volume.index)];
}

void (*soundSettingsChangedHook)() = nullptr;

void SoundSettingsChanged() {
    if (soundSettingsChangedHook != nullptr) soundSettingsChangedHook();
}

}  // namespace

void SetSoundSettingsChangedHook(void (*hook)()) {
    soundSettingsChangedHook = hook;
}

void RunOptionsPage() {
    std::int32_t row = kRowMusicVolume;
    VolumeRow music{musicVolume, VolumeStepIndex(musicVolume), {}};
    VolumeRow sound{soundVolume, VolumeStepIndex(soundVolume), {}};
    music.bar = MakeVolumeBar(music.index);
    sound.bar = MakeVolumeBar(sound.index);
    // A source chosen but not confirmed with ENTER is forgotten when the page is left.
    SoundSystem pendingSystem = currentSoundSystem;

    // The page redraws the panel from the sheet record itself, in the menu's place.
    SpriteSheet* panel = GetSpriteSheet(kMenuFrameSheet);
    if (panel != nullptr) {
        panel->currentFrame = 0;
        panel->surfaceIndex = 0;
        panel->x = 320 - static_cast<std::int32_t>(panel->frameWidth / 2);
        panel->y = 240 - static_cast<std::int32_t>(panel->frameHeight / 2);
    }
    auto redrawPanel = [panel] {
        if (panel != nullptr) DrawSpriteDirect(*panel);
    };
    auto drawTexts = [&](std::int32_t highlighted) {
        DrawOptionsText(highlighted, music.bar.data(), sound.bar.data(), pendingSystem);
    };

    drawTexts(kRowMusicVolume);
    KeyBinding* keys = GetKeyBindings();
    ClearKeyStates(keys);

    for (;;) {
        WaitVerticalBlank();
        dsStreamingProcess(SND_UPDATE);
        PollKeyboard();

        if (keys[Down].state != 0) {
            // A change of row draws the texts in their new colours over the old ones.
            row = Pfind(kPfindDown, 0, row);
            drawTexts(row);
            keys[Down].state = 0;
        } else if (keys[Up].state != 0) {
            row = Pfind(kPfindUp, 0, row);
            drawTexts(row);
            keys[Up].state = 0;
        } else if (keys[Left].state != 0 || keys[Right].state != 0 || KeyWentDown(Left) ||
                   KeyWentDown(Right)) {
            // Held keys: not cleared, so a held key repeats at the pace of the loop. A tap
            // quicker than a pass is down and up again within one poll; it still counts once.
            const bool decrease =
                keys[Left].state != 0 || (keys[Right].state == 0 && KeyWentDown(Left));
            if (row == kRowMusicVolume || row == kRowSoundVolume) {
                const bool isMusic = row == kRowMusicVolume;
                VolumeRow& volume = isMusic ? music : sound;
                StepVolume(volume, decrease);
                redrawPanel();
                drawTexts(row);
                SndSetVolume(isMusic ? kVolumeMusic : kVolumeEffects);
                SoundSettingsChanged();
            } else {
                if (decrease && pendingSystem != Wav) {
                    pendingSystem = static_cast<SoundSystem>(pendingSystem - 1);
                } else if (!decrease && pendingSystem != Midi) {
                    pendingSystem = static_cast<SoundSystem>(pendingSystem + 1);
                }
                drawTexts(row);
                redrawPanel();
                drawTexts(row);
            }
        } else if (keys[Select].state != 0) {
            // The highlight moves to "Sound System" at the next redraw.
            row = kRowSoundSystem;
            if (pendingSystem != currentSoundSystem) {
                SetSoundSystem(pendingSystem);
                SoundSettingsChanged();
            }
            keys[Select].state = 0;
        }

        // A close request leaves the page as ESCAPE does; the game closes once the frame the
        // menu runs in is over.
        const bool closing = WaitForPlayer(kPassDelayMs);

        if (keys[Menu].state != 0 || closing) {
            keys[Select].state = 0;
            keys[Menu].state = 0;
            SoundSettingsChanged();
            return;
        }
    }
}
