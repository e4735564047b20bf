// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/game_rules.h"

#include "base/frame_clock.h"
#include "base/player_wait.h"
#include "game/asteroid.h"
#include "game/game_state.h"
#include "game/player_ship.h"
#include "graphics/display.h"
#include "graphics/screen_text.h"
#include "graphics/screenshot.h"
#include "menu/menu_screen.h"
#include "music/cd_audio.h"
#include "music/midi_music.h"
#include "sound/sound_device.h"

ObjectList asteroidList;
ObjectList effectList;
PlayerShip* playerShip = nullptr;
std::int32_t score = 0;
KeyBinding* keys = nullptr;

namespace {

constexpr std::int32_t kWaveSize = 3;
constexpr std::int32_t kWaveBonus = 10000;

// A wave is always three large rocks at random places with random velocities.
void AddWave() {
    for (std::int32_t i = 0; i < kWaveSize; ++i) {
        Append(asteroidList, new Asteroid(kLargeRockSheet, 0, 0, 0.0, 0.0));
    }
}

void ReplaceShip() {
    delete playerShip;
    playerShip = new PlayerShip(kShipSheet);
}

void UpdateAll(const ObjectList& list) {
    // `next` is read after each update, so entities appended meanwhile are updated too.
    for (ObjectNode* node = list.head; node != nullptr; node = node->next) {
        node->entity->Update();
    }
}

// Holds the game until P is pressed again. The music pauses; effects already sounding play
// out. Nothing pressed or held during the pause acts afterwards. Between looks at the keyboard
// the game sleeps until a key or a window event comes; a close request ends the pause, and the
// game closes once the frame is over.
void RunPause() {
    midiProcess(MIDI_PAUSE);
    CDProcess(CD_PAUSE);
    dsStreamingProcess(SND_PAUSE);
    ShowPauseScreen();
    while (KeyFlag(Pause)) {
        PollKeyboard();
        if (KeyFlag(Pause) && WaitForPlayer(kPlayerWaitMs)) break;
    }
    FrameClock::Reset();
    ClearKeyStates(keys);
    midiProcess(MIDI_RESUME);
    CDProcess(CD_RESUME);
    dsStreamingProcess(SND_RESUME);
}

}  // namespace

void StartGame() {
    AddWave();
    Clear(effectList);
    ReplaceShip();
    keys = GetKeyBindings();
}

void UpdateGame() {
    UpdateAll(asteroidList);
    UpdateAll(effectList);
    if (playerShip != nullptr) playerShip->Update();

    SweepDead(asteroidList);
    SweepDead(effectList);

    // A destroyed ship is replaced before the frame is drawn, without protection.
    if (playerShip == nullptr || playerShip->IsAlive() == 0) ReplaceShip();
    if (asteroidList.head == nullptr) {
        score += kWaveBonus;
        AddWave();
    }
    SetScoreText(score);

    if (KeyFlag(Pause)) RunPause();
    if (KeyFlag(NextTrack)) {
        CDProcess(CD_NEXT_TRACK);
        ClearKeyFlag(NextTrack);
    }
    if (KeyFlag(PrevTrack)) {
        CDProcess(CD_PREV_TRACK);
        ClearKeyFlag(PrevTrack);
    }
    if (KeyFlag(Screenshot)) {
        SaveScreenshot();
        ClearKeyFlag(Screenshot);
    }
    if (KeyFlag(Menu)) {
        RunMenu();
        // The time spent in the menu does not reach the game.
        FrameClock::Reset();
        ClearKeyFlag(Menu);
    }
}

void EndGame() {
    Clear(asteroidList);
    Clear(effectList);
    delete playerShip;
    playerShip = nullptr;
}
