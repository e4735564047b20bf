// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Shots: their flight, lifetime and collision boxes. Explosions: their one-time animation.
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace {

using ShotTest = GameTest;

// At heading 0 the muzzle speed is (0, 0.32), so 100 ms gives 100 + 0.32 * 100 = 132. The shot's
// age gathers the frame time.
TEST_F(ShotTest, AShotFromAShipAtRestFliesAtTheMuzzleSpeed) {
    // AddTo hands the shot to effectList and gives back the same pointer as a Shot*.
    Shot* shot = AddTo(effectList, new Shot(kShotSheet, 100, 100, 0.0, 0.0, 0));
    Tick(100);
    shot->Update();
    EXPECT_NEAR(shot->y, 132.0, 1e-9);
    EXPECT_EQ(shot->x, 100.0);
    EXPECT_EQ(shot->sprite->y, 132);
    EXPECT_EQ(shot->age, 100u);
}

struct AgeCase {
    std::uint32_t age;
    bool flies;  // moves and stays alive in this update
};

// The lifetime check happens before the move. An age of 1000 still flies and becomes 1010.
// Anything past 1000 ends without moving, and the expected age is then the 10 ms of this frame.
TEST_F(ShotTest, AShotFliesUpToItsLifetimeAndEndsUnmovedAfterIt) {
    const AgeCase cases[] = {{999, true}, {1000, true}, {1001, false}, {5000, false}};
    for (const AgeCase& c : cases) {
        SCOPED_TRACE(c.age);
        Shot shot(kShotSheet, 100, 100, 0.0, 0.0, 0);
        shot.age = c.age;
        Tick(10);
        shot.Update();
        EXPECT_EQ(shot.IsAlive(), c.flies ? 1 : 0);
        // 0.32 * 10 = 3.2, so the drawn y truncates to 103.
        EXPECT_EQ(shot.sprite->y, c.flies ? 103 : 100);
        EXPECT_EQ(shot.age, c.flies ? c.age + 10 : 10u);
    }
}

// The shot lies inside the rock's box, yet a dead shot neither moves nor scores.
TEST_F(ShotTest, ASpentShotNoLongerMovesOrHits) {
    PlaceRock(2, 100, 100);
    Shot* shot = AddTo(effectList, new Shot(kShotSheet, 105, 105, 0.0, 0.0, 0));
    shot->alive = 0;
    Tick(10);
    shot->Update();
    EXPECT_EQ(shot->sprite->y, 105);
    EXPECT_EQ(score, 0);
}

struct BoxCase {
    std::int32_t sheet;
    std::int32_t boxWidth, boxHeight;
};

// The shot's 4 x 4 box must overlap the rock's box, which starts at the rock's corner; an
// edge in common is not enough.
TEST_F(ShotTest, AShotHitsWhenItsBoxOverlapsTheRocksBox) {
    // Rock boxes run from the corner at (rx, ry) to (rx + w - 1, ry + h - 1), and the shot covers
    // 4 x 4 from its own position. For sheet 2, a shot at x 223 overlaps the rock's last column. A
    // shot at 224 only touches it and misses. On the near side, a shot at 197 covers 197 to 200
    // and hits; one at 196 stops at 199 and misses.
    const BoxCase boxes[] = {{0, 68, 66}, {1, 46, 42}, {2, 24, 22}};
    const std::int32_t rx = 200, ry = 150;
    for (const BoxCase& b : boxes) {
        struct Place {
            std::int32_t x, y;
            bool hit;
        };
        const Place places[] = {
            {rx + b.boxWidth - 1, ry, true},
            {rx + b.boxWidth, ry, false},
            {rx - 3, ry, true},
            {rx - 4, ry, false},
            {rx, ry + b.boxHeight - 1, true},
            {rx, ry + b.boxHeight, false},
            {rx, ry - 3, true},
            {rx, ry - 4, false},
            {rx + b.boxWidth - 1, ry + b.boxHeight - 1, true},
        };
        for (const Place& p : places) {
            SCOPED_TRACE(testing::Message()
                         << "sheet " << b.sheet << " shot at (" << p.x << ", " << p.y << ")");
            // Clears the world so each place sees only this one rock. The score is reset because a
            // hit is judged by score > 0.
            EndGame();
            score = 0;
            Asteroid* rock = PlaceRock(b.sheet, rx, ry);
            Shot* shot = AddTo(effectList, new Shot(kShotSheet, p.x, p.y, 0.0, 0.0, 0));
            Tick(0);  // no time: the shot tests where it was fired
            shot->Update();
            EXPECT_EQ(rock->IsAlive(), p.hit ? 0 : 1);
            EXPECT_EQ(shot->IsAlive(), p.hit ? 0 : 1);
            EXPECT_EQ(score > 0, p.hit);
        }
    }
}

// The shot at (210, 160) lies in both boxes: the sheet 1 rock spans 200 to 245 by 150 to 191, and
// the sheet 0 rock spans 190 to 257 by 140 to 205. The rock placed first takes it and scores 50.
// The destroyed rock has not been swept, so a later shot is used up on it again.
TEST_F(ShotTest, TheFirstRockInListOrderTakesTheShotEvenWhenAlreadyDestroyed) {
    Asteroid* first = PlaceRock(1, 200, 150);
    Asteroid* second = PlaceRock(0, 190, 140);
    Shot* shot = AddTo(effectList, new Shot(kShotSheet, 210, 160, 0.0, 0.0, 0));
    Tick(0);
    shot->Update();
    EXPECT_EQ(first->IsAlive(), 0);
    EXPECT_EQ(second->IsAlive(), 1);
    EXPECT_EQ(score, 50);

    // A second shot in the same frame meets the destroyed rock first: used up, no score.
    Shot* late = AddTo(effectList, new Shot(kShotSheet, 210, 160, 0.0, 0.0, 0));
    // No Tick here, so the frame time stays at the 0 set above.
    late->Update();
    EXPECT_EQ(late->IsAlive(), 0);
    EXPECT_EQ(second->IsAlive(), 1);
    EXPECT_EQ(score, 50);
    // The spent hit on the destroyed rock adds no second explosion.
    EXPECT_EQ(OfKind<Explosion>(effectList).size(), 1u);
}

using ExplosionTest = GameTest;

struct BlastCase {
    std::int32_t sheet;
    std::uint32_t frames;
};

// Sheet 6 has 50 frames and sheet 7 has 52. A step needs more than 20 ms, and each update advances
// at most one frame, so even 500 ms moves only one. The step after the last frame sets alive to 0
// without moving the sprite.
TEST_F(ExplosionTest, PlaysEachFrameOnceAndEndsAfterTheLast) {
    for (const BlastCase c : {BlastCase{6, 50}, BlastCase{7, 52}}) {
        SCOPED_TRACE(c.sheet);
        Explosion blast(c.sheet, 30, 40);
        EXPECT_EQ(blast.sprite->frameCount, c.frames);
        EXPECT_EQ(blast.stepInterval, 20u);
        Tick(20);
        blast.Update();
        EXPECT_EQ(blast.sprite->currentFrame, 0u) << "20 ms is not beyond the step";
        EXPECT_EQ(blast.animElapsed, 20u);
        Tick(1);
        blast.Update();
        EXPECT_EQ(blast.sprite->currentFrame, 1u);
        for (std::uint32_t frame = 2; frame < c.frames; ++frame) {
            Tick(500);  // however long the frame, one step at a time
            blast.Update();
            ASSERT_EQ(blast.sprite->currentFrame, frame);
            ASSERT_EQ(blast.IsAlive(), 1);
        }
        Tick(21);
        blast.Update();
        EXPECT_EQ(blast.IsAlive(), 0) << "the step past the last frame ends it";
        EXPECT_EQ(blast.sprite->x, 30);
        EXPECT_EQ(blast.sprite->y, 40);
        // The frame is kept so the check can confirm that an ended explosion no longer advances.
        const std::uint32_t last = blast.sprite->currentFrame;
        Tick(21);
        blast.Update();
        EXPECT_EQ(blast.sprite->currentFrame, last) << "an ended explosion stays ended";
    }
}

}  // namespace
