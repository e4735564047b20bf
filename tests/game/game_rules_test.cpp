// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The game as a whole: the first wave, the order of a frame, sweeping, the ship's
// replacement, the wave bonus and the game's own keys.
#include "game/game_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace {

using GameRulesTest = GameTest;

TEST_F(GameRulesTest, StartGameMakesThreeLargeRocksAndAShipAtRest) {
    // Cleared so the last check can show that StartGame points it back at the key bindings.
    keys = nullptr;
    StartGame();
    auto rocks = OfKind<Asteroid>(asteroidList);
    ASSERT_EQ(rocks.size(), 3u);
    for (const Asteroid* rock : rocks) {
        EXPECT_EQ(rock->sprite->sheetIndex, 0u);
        // A randomly placed rock never lies beyond 327.67 on either axis, the largest draw over
        // 100, so that is the bound here too.
        EXPECT_LE(rock->x, 327.67);
        EXPECT_LE(rock->y, 327.67);
    }
    EXPECT_EQ(effectList.head, nullptr);
    ASSERT_NE(playerShip, nullptr);
    EXPECT_EQ(playerShip->x, 320.0);
    EXPECT_EQ(playerShip->Heading(), 0u);
    EXPECT_EQ(keys, GetKeyBindings());
    // Drawn rocks first, the ship on top.
    std::vector<std::uint32_t> order;
    for (const SpriteInstance* s : RenderNodes()) order.push_back(s->sheetIndex);
    // Sheet 0 is the large rock and sheet 4 the ship; the render list is read from head to tail.
    EXPECT_EQ(order, (std::vector<std::uint32_t>{0, 0, 0, 4}));
}

TEST_F(GameRulesTest, AnExplosionAppendedDuringTheEffectWalkIsUpdatedInTheSameFrame) {
    NewShipAt(500, 400);
    PlaceRock(0, 100, 100);
    Asteroid* target = PlaceRock(0, 200, 200);
    AddTo(effectList, new Shot(kShotSheet, 210, 195, 0.0, 0.0, 0));
    Frame(15);  // the shot moves 4.8 pixels down into the rock
    // 25 is the large rock's score.
    EXPECT_EQ(score, 25);
    auto explosions = OfKind<Explosion>(effectList);
    ASSERT_EQ(explosions.size(), 1u);
    // The explosion was appended to the effect list while that list was being walked, and still
    // received this frame's 15 ms.
    EXPECT_EQ(explosions[0]->frameDelta, 15u) << "updated in the frame it was made";
    EXPECT_TRUE(OfKind<Shot>(effectList).empty()) << "the spent shot is swept";
    auto rocks = OfKind<Asteroid>(asteroidList);
    ASSERT_EQ(rocks.size(), 3u) << "the hit rock is swept, its two fragments remain";
    EXPECT_NE(rocks[1], target);
    // The rock list has already been walked when the shot, in the effect list, makes the
    // fragments, so they see no time until the next frame.
    EXPECT_EQ(rocks[1]->frameDelta, 0u) << "fragments wait for the next frame";
    EXPECT_EQ(rocks[1]->sprite->sheetIndex, 1u);
}

TEST_F(GameRulesTest, AShotFiredInAFrameFirstMovesInTheNext) {
    NewShipAt(300, 300);
    // A far rock keeps the wave from being empty, so no new wave is made.
    PlaceRock(0, 10, 10);
    // 180 lets the ship fire in this very frame.
    playerShip->fireElapsed = 180;
    Press(Fire);
    Frame(5);
    auto shots = OfKind<Shot>(effectList);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->age, 0u);
    EXPECT_EQ(shots[0]->frameDelta, 0u);
}

TEST_F(GameRulesTest, DestroyingTheLastRockScoresTheBonusAndBringsANewWave) {
    score = 1200;
    NewShipAt(500, 400);
    PlaceRock(2, 200, 200);
    AddTo(effectList, new Shot(kShotSheet, 205, 205, 0.0, 0.0, 0));
    Frame(0);
    // 75 for the small rock plus the 10000 wave bonus; Frame(0) suffices because the shot already
    // overlaps the rock.
    EXPECT_EQ(score, 1200 + 75 + 10000);
    auto rocks = OfKind<Asteroid>(asteroidList);
    ASSERT_EQ(rocks.size(), 3u);
    for (const Asteroid* rock : rocks) {
        EXPECT_EQ(rock->sprite->sheetIndex, 0u);
        EXPECT_EQ(rock->IsAlive(), 1);
    }
}

TEST_F(GameRulesTest, ShipAndWaveAreBothReplacedInOneFrame) {
    NewShipAt(200, 200);
    // A frame and a speed set on the old ship, so the checks below can tell a fresh ship from the
    // old one.
    playerShip->sprite->currentFrame = 5;
    playerShip->vx = 0.1;
    PlaceRock(2, 210, 210);                                          // touches the ship
    AddTo(effectList, new Shot(kShotSheet, 215, 215, 0.0, 0.0, 0));  // and is shot
    Frame(0);

    ASSERT_NE(playerShip, nullptr);
    EXPECT_EQ(playerShip->IsAlive(), 1);
    EXPECT_EQ(playerShip->x, 320.0);
    EXPECT_EQ(playerShip->y, 320.0);
    EXPECT_EQ(playerShip->vx, 0.0);
    EXPECT_EQ(playerShip->Heading(), 0u);
    EXPECT_EQ(score, 75 + 10000);
    EXPECT_EQ(OfKind<Asteroid>(asteroidList).size(), 3u);

    // The ship's explosion stands where the old ship was, beside the rock's.
    auto explosions = OfKind<Explosion>(effectList);
    ASSERT_EQ(explosions.size(), 2u);
    // The rock's contact during the rock walk explodes the ship first (sheet 6). The shot's hit in
    // the effect walk then adds the small rock's explosion (sheet 7).
    EXPECT_EQ(explosions[0]->sprite->sheetIndex, 6u);
    EXPECT_EQ(explosions[0]->sprite->x, 200);
    EXPECT_EQ(explosions[1]->sprite->sheetIndex, 7u);

    // Every drawn sprite belongs to a live entity: the swept ones left the render list.
    EXPECT_EQ(RenderNodes().size(), 3u + 2u + 1u);
}

using TrackKeysTest = GameWithSoundTest;

TEST_F(TrackKeysTest, IAndOSendThePreviousAndNextTrackToTheCdOncePerPress) {
    CDInit(true);  // the game's disc of three tracks, on track 1
    NewShipAt(300, 300);
    PlaceRock(0, 10, 10);
    Press(Up);
    // Counts the play commands sent since the trace was last started.
    const auto plays = [] {
        const std::vector<std::string> trace = platform::OperationTrace();
        return std::count(trace.begin(), trace.end(), "MCI_PLAY");
    };
    struct Step {
        KeyAction key;
        int track;  // the track playing after two frames
    };
    for (const Step& step : {Step{NextTrack, 2}, Step{NextTrack, 3}, Step{PrevTrack, 2},
                             Step{PrevTrack, 1}, Step{PrevTrack, 3}}) {
        platform::StartOperationTrace();
        Press(step.key);
        // Two frames with the key still pressed: the game clears the key's flag after acting, so
        // the second frame sends nothing.
        Frame(16);
        Frame(16);
        EXPECT_EQ(CdAudioSnapshot().currentTrack, step.track);
        EXPECT_EQ(plays(), 1) << "one track command per press";
        EXPECT_EQ(GetKeyBindings()[step.key].state, 0);
    }
    EXPECT_EQ(GetKeyBindings()[Up].state, 1) << "held keys are the keyboard's to clear";
    EXPECT_GT(playerShip->vy, 0.0) << "the game runs on";
}

TEST_F(GameRulesTest, EndGameReleasesEverythingAndIsHarmlessTwice) {
    StartGame();
    AddTo(effectList, new Explosion(7, 10, 10));
    EndGame();
    EXPECT_EQ(asteroidList.head, nullptr);
    EXPECT_EQ(effectList.head, nullptr);
    EXPECT_EQ(playerShip, nullptr);
    EXPECT_EQ(RenderListHead(), nullptr);
    // The second call finds the lists already empty and must leave them so.
    EndGame();
    EXPECT_EQ(RenderListHead(), nullptr);
}

}  // namespace
