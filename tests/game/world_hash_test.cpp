// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The world's check value: every piece of state that makes two games differ changes it, and
// the same state always gives the same value.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/world_hash.h"
#include "game_fixture.h"

namespace {

using WorldHashTest = GameTest;

// A world with one of everything: a rock, a shot, an explosion and the ship.
struct SmallWorld {
    // Only pointers for the cases to reach into. EndGame at the start of each case resets the
    // world they point into.
    Asteroid* rock;
    Shot* shot;
    Explosion* explosion;
    PlayerShip* ship;
};

// Each case rebuilds the same world and hashes it twice to show the hash is repeatable. It then
// makes one change and expects a different value. The changes span positions, velocities, timers,
// drawn positions, alive flags, the score, the generator state and list membership.
TEST_F(WorldHashTest, EveryPieceOfTheWorldChangesTheHash) {
    struct Case {
        const char* name;
        std::function<void(SmallWorld&)> change;
    };
    // nextafter moves x to the next representable double, so the hash must use every bit of the
    // value.
    const std::vector<Case> cases = {
        {"rock x in its last bit",
         [](SmallWorld& w) { w.rock->x = std::nextafter(w.rock->x, 1e9); }},
        {"rock y", [](SmallWorld& w) { w.rock->y += 1; }},
        {"rock vx", [](SmallWorld& w) { w.rock->vx = -w.rock->vx; }},
        {"rock vy", [](SmallWorld& w) { w.rock->vy += 0.01; }},
        {"rock animation frame", [](SmallWorld& w) { w.rock->sprite->currentFrame += 1; }},
        {"rock animation timer", [](SmallWorld& w) { w.rock->animElapsed += 1; }},
        {"rock step interval", [](SmallWorld& w) { w.rock->stepInterval += 1; }},
        {"rock alive", [](SmallWorld& w) { w.rock->alive = 0; }},
        {"shot age", [](SmallWorld& w) { w.shot->age += 1; }},
        {"shot drawn position", [](SmallWorld& w) { w.shot->sprite->x += 1; }},
        {"explosion timer", [](SmallWorld& w) { w.explosion->animElapsed += 1; }},
        {"ship heading", [](SmallWorld& w) { w.ship->sprite->currentFrame = 5; }},
        {"ship turn timer", [](SmallWorld& w) { w.ship->rotateElapsed += 1; }},
        {"ship fire timer", [](SmallWorld& w) { w.ship->fireElapsed += 1; }},
        {"ship velocity", [](SmallWorld& w) { w.ship->vx = 0.25; }},
        {"ship thrust picture", [](SmallWorld& w) { w.ship->sprite->surfaceIndex = 1; }},
        {"score", [](SmallWorld&) { score += 25; }},
        {"random generator", [](SmallWorld&) { NextRandom(); }},
        {"no ship",
         [](SmallWorld& w) {
             // playerShip is also set to null, so WorldHash sees no ship rather than freed memory.
             delete w.ship;
             playerShip = nullptr;
         }},
        {"one more shot",
         [](SmallWorld&) { Append(effectList, new Shot(kShotSheet, 10, 10, 0.0, 0.0, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EndGame();
        score = 1000;
        SeedRandom(77);
        SmallWorld w{PlaceRock(kLargeRockSheet, 100, 120),
                     AddTo(effectList, new Shot(kShotSheet, 200, 200, 0.0, 0.0, 3)),
                     AddTo(effectList, new Explosion(kSmallExplosionSheet, 50, 60)),
                     NewShipAt(320, 320)};
        // 0.125 and -0.0625 are exact binary fractions, so both velocities are exact and differ
        // from their negations.
        w.rock->vx = 0.125;
        w.rock->vy = -0.0625;
        const std::uint64_t before = WorldHash();
        EXPECT_EQ(WorldHash(), before) << "the same world hashes alike";
        c.change(w);
        EXPECT_NE(WorldHash(), before);
    }
}

// Both runs reset the score, the seed, the host clock and the frame clock before starting, so the
// first frame's time matches. Fire is held on 4 frames of every 7, and Left on 10 of every 30.
TEST_F(WorldHashTest, TwoGamesFromTheSameSeedAndKeysHashAlikeFrameByFrame) {
    std::vector<std::uint64_t> first;
    for (int run = 0; run < 2; ++run) {
        EndGame();
        score = 0;
        SeedRandom(4242);
        Host().SetTime(5000);
        FrameClock::Reset();
        StartGame();
        for (int frame = 0; frame < 120; ++frame) {
            Press(Fire, frame % 7 < 4);
            Press(Left, frame % 30 < 10);
            Frame(16);
            if (run == 0) {
                first.push_back(WorldHash());
            } else {
                // Stops at the first frame where the second run's hash differs from the first
                // run's.
                ASSERT_EQ(WorldHash(), first[static_cast<std::size_t>(frame)]) << "frame " << frame;
            }
        }
    }
}

}  // namespace
