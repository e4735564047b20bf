// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// A fixture for the game world: the sprite sheets defined, a known random seed, the key flags
// cleared and a frame clock the test moves frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "base/frame_clock.h"
#include "base/random_range.h"
#include "game/asteroid.h"
#include "game/explosion.h"
#include "game/game_rules.h"
#include "game/game_state.h"
#include "game/player_ship.h"
#include "game/shot.h"
#include "graphics/sprite_sheets.h"
#include "input/keyboard.h"
#include "music/cd_audio.h"
#include "platform/engine/audio_output.h"
#include "platform/fault_injection.h"
#include "sound/sound_device.h"
#include "support/music_players.h"
#include "support/test_host_fixture.h"

class GameTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        SeedRandom(1);
        MarkRandomSeededForTesting();
        CreateSpriteSheets();
        keys = GetKeyBindings();
        ClearKeyStates(keys);
        score = 0;
        Host().SetTime(5000);
        FrameClock::Reset();
    }
    void TearDown() override {
        EndGame();
        ClearKeyStates(GetKeyBindings());
        keys = nullptr;
        score = 0;
        DestroySpriteSheets();
        ForgetRandomSeedForTesting();
        HostTest::TearDown();
    }

    // Moves the clock by `ms` and ticks the frame clock, as a frame does before the update.
    void Tick(std::uint32_t ms) {
        Host().Advance(ms);
        FrameClock::Tick();
    }
    // One whole game frame of `ms` milliseconds.
    void Frame(std::uint32_t ms) {
        Tick(ms);
        UpdateGame();
    }
    // Sets a key's state flag as the keyboard poll would.
    static void Press(KeyAction action, bool down = true) {
        GetKeyBindings()[action].state = down ? 1 : 0;
    }

    template <class T>
    static T* AddTo(ObjectList& list, T* entity) {
        Append(list, entity);
        return entity;
    }
    // A rock whose drawn position is exactly (x, y), at rest.
    static Asteroid* PlaceRock(std::int32_t sheet, std::int32_t x, std::int32_t y) {
        auto* rock = AddTo(asteroidList, new Asteroid(sheet, x, y, 1.0, 1.0));
        rock->vx = 0.0;
        rock->vy = 0.0;
        return rock;
    }
    static PlayerShip* NewShipAt(std::int32_t x, std::int32_t y) {
        delete playerShip;
        playerShip = new PlayerShip(kShipSheet);
        playerShip->x = x;
        playerShip->y = y;
        playerShip->sprite->x = x;
        playerShip->sprite->y = y;
        return playerShip;
    }

    static std::vector<Entity*> Entities(const ObjectList& list) {
        std::vector<Entity*> all;
        for (ObjectNode* node = list.head; node != nullptr; node = node->next) {
            all.push_back(node->entity);
        }
        return all;
    }
    template <class T>
    static std::vector<T*> OfKind(const ObjectList& list) {
        std::vector<T*> found;
        for (Entity* e : Entities(list)) {
            if (auto* t = dynamic_cast<T*>(e)) found.push_back(t);
        }
        return found;
    }
    static std::vector<SpriteInstance*> RenderNodes() {
        std::vector<SpriteInstance*> nodes;
        for (SpriteInstance* s = RenderListHead(); s != nullptr; s = s->next) nodes.push_back(s);
        return nodes;
    }
};

// The game world with the program's sound device behind it, in the run folder over the game's
// own sounds and disc, so that a test can hear what the game plays and start the CD player.
class GameWithSoundTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        platform::ShutdownAudioOutput();
        ForgetMusicPlayers();
        inRunFolder_ = std::make_unique<ScopedWorkingDirectory>(RunDir());
        dsInit(true);
    }
    void TearDown() override {
        platform::StopOperationTrace();
        CDProcess(CD_CLOSE);
        dsShutdown();
        ForgetMusicPlayers();
        platform::ShutdownAudioOutput();
        inRunFolder_.reset();
        GameTest::TearDown();
    }

  private:
    std::unique_ptr<ScopedWorkingDirectory> inRunFolder_;
};

// The first `count` raw draws of the generator after `seed`; leaves the generator at `seed`.
inline std::vector<std::int32_t> DrawsAfterSeed(std::uint32_t seed, int count) {
    SeedRandom(seed);
    std::vector<std::int32_t> draws;
    for (int i = 0; i < count; ++i) draws.push_back(NextRandom());
    SeedRandom(seed);
    return draws;
}
