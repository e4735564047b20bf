// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Rocks: their random start, the three sizes, drifting and turning, contact with the ship,
// and what a hit leaves behind.
#include "game/asteroid.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game_fixture.h"

namespace {

using AsteroidTest = GameTest;

// Seeded with 1 the generator draws 41, 18467, 6334, 26500, 19169 (the classic C library
// sequence), so a rock drawn wholly at random takes vx, vy, x, y and its interval from them in
// that order.
TEST_F(AsteroidTest, ARandomRockDrawsVelocityThenPlaceThenInterval) {
    SeedRandom(1);
    Asteroid rock(0, 0, 0, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(rock.vx, -0.20);   // -20 + 41 % 41
    EXPECT_DOUBLE_EQ(rock.vy, -0.03);   // -20 + 18467 % 41
    EXPECT_DOUBLE_EQ(rock.x, 63.34);    // 6334 % 64001
    EXPECT_DOUBLE_EQ(rock.y, 265.00);   // 26500 % 48001
    EXPECT_EQ(rock.stepInterval, 21u);  // 10 + 19169 % 31
    EXPECT_EQ(rock.sprite->x, 63);
    EXPECT_EQ(rock.sprite->y, 265);
    EXPECT_EQ(RenderListHead(), rock.sprite);
}

TEST_F(AsteroidTest, RandomPlacesStayWithinTheGeneratorsReach) {
    SeedRandom(20261212);
    for (int i = 0; i < 300; ++i) {
        Asteroid rock(0, 0, 0, 0.0, 0.0);
        ASSERT_GE(rock.x, 0.0);
        ASSERT_LE(rock.x, 327.67);
        ASSERT_GE(rock.y, 0.0);
        ASSERT_LE(rock.y, 327.67);
        ASSERT_LE(std::fabs(rock.vx), 0.2 + 1e-12);
        ASSERT_LE(std::fabs(rock.vy), 0.2 + 1e-12);
        ASSERT_GE(rock.stepInterval, 10u);
        ASSERT_LE(rock.stepInterval, 40u);
    }
}

struct SizeCase {
    std::int32_t sheet;
    std::uint32_t width, height;
    std::int32_t explosionSheet, childSheet;
    std::int32_t points;
    std::size_t fragments;
};

const SizeCase kSizes[] = {
    {0, 90, 89, 6, 1, 25, 2},
    {1, 60, 57, 6, 2, 50, 2},
    {2, 30, 28, 7, 255, 75, 0},
};

TEST_F(AsteroidTest, AHitScoresExplodesAndSplitsOnceByItsSize) {
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(c.sheet);
        EndGame();
        score = 1000;
        Asteroid* rock = PlaceRock(c.sheet, 200, 150);
        EXPECT_EQ(rock->sprite->frameWidth, c.width);
        EXPECT_EQ(rock->sprite->frameHeight, c.height);
        EXPECT_EQ(rock->explosionSheet, c.explosionSheet);
        EXPECT_EQ(rock->childSheet, c.childSheet);

        rock->Hit();
        EXPECT_EQ(rock->IsAlive(), 0);
        EXPECT_EQ(score, 1000 + c.points);
        auto explosions = OfKind<Explosion>(effectList);
        ASSERT_EQ(explosions.size(), 1u);
        EXPECT_EQ(explosions[0]->sprite->sheetIndex, static_cast<std::uint32_t>(c.explosionSheet));
        EXPECT_EQ(explosions[0]->sprite->x, 200);
        EXPECT_EQ(explosions[0]->sprite->y, 150);

        auto rocks = OfKind<Asteroid>(asteroidList);
        ASSERT_EQ(rocks.size(), 1 + c.fragments);
        for (std::size_t i = 0; i < c.fragments; ++i) {
            const Asteroid* fragment = rocks[1 + i];
            const std::int32_t offset = i == 0 ? 10 : 15;
            EXPECT_EQ(fragment->sprite->sheetIndex, static_cast<std::uint32_t>(c.childSheet));
            EXPECT_EQ(fragment->sprite->x, 200 + offset);
            EXPECT_EQ(fragment->sprite->y, 150 + offset);
            EXPECT_EQ(fragment->IsAlive(), 1);
        }

        rock->Hit();  // already destroyed in this frame: nothing more
        EXPECT_EQ(score, 1000 + c.points);
        EXPECT_EQ(Entities(effectList).size(), 1u);
        EXPECT_EQ(Entities(asteroidList).size(), 1 + c.fragments);
    }
}

TEST_F(AsteroidTest, AFragmentLandingOnZeroIsPlacedAtRandomOnThatAxis) {
    Asteroid* rock = PlaceRock(0, -10, 50);  // its first fragment is asked for x = 0
    SeedRandom(1);
    rock->Hit();
    auto rocks = OfKind<Asteroid>(asteroidList);
    ASSERT_EQ(rocks.size(), 3u);
    EXPECT_DOUBLE_EQ(rocks[1]->x, 63.34);  // the third draw, after vx and vy
    EXPECT_DOUBLE_EQ(rocks[1]->y, 60.0);
    EXPECT_EQ(rocks[1]->stepInterval, 36u);  // 10 + 26500 % 31: no draw for the given y
    EXPECT_DOUBLE_EQ(rocks[2]->x, 5.0);
}

TEST_F(AsteroidTest, AnimationStepsOncePerExpiredIntervalAndWraps) {
    Asteroid* rock = PlaceRock(1, 100, 100);
    rock->stepInterval = 20;
    rock->vx = 0.1;
    struct Step {
        std::uint32_t delta, frame, elapsed;
    };
    const Step steps[] = {
        {20, 0, 20},  // equal to the interval is not beyond it
        {1, 1, 0},    // 21: one step, the time restarts from 0
        {100, 2, 0},  // far beyond: still one step, the excess dropped
        {0, 2, 0},    // no time: no step
    };
    for (const Step& s : steps) {
        Tick(s.delta);
        rock->Update();
        EXPECT_EQ(rock->sprite->currentFrame, s.frame) << s.delta;
        EXPECT_EQ(rock->animElapsed, s.elapsed) << s.delta;
    }
    EXPECT_NEAR(rock->x, 112.1, 1e-9);
    rock->sprite->currentFrame = 29;
    Tick(25);
    rock->Update();
    EXPECT_EQ(rock->sprite->currentFrame, 0u) << "after the last frame comes the first";

    rock->alive = 0;  // a destroyed rock stands still until it is swept
    Tick(25);
    rock->Update();
    EXPECT_NEAR(rock->x, 114.6, 1e-9);
    EXPECT_EQ(rock->sprite->currentFrame, 0u);
}

struct ContactCase {
    std::int32_t sheet;
    std::int32_t dx, dy;  // rock centre minus ship centre
    bool contact;
};

TEST_F(AsteroidTest, ContactWithTheShipUsesHalfSizedBoxesAroundTheCentres) {
    // Limits against the 50 x 50 ship: 35/35 large, 28/27 medium, 20/20 small.
    const ContactCase cases[] = {
        {0, 34, 34, true},   {0, 35, 0, false}, {0, 0, 35, false}, {0, -34, -34, true},
        {0, -35, 0, false},  {1, 27, 26, true}, {1, 28, 0, false}, {1, 0, 27, false},
        {1, -27, -26, true}, {2, 19, 19, true}, {2, 20, 0, false}, {2, 0, -20, false},
        {2, -19, 19, true},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "sheet " << c.sheet << " dx " << c.dx << " dy " << c.dy);
        EndGame();
        NewShipAt(300, 300);  // centre (325, 325)
        Asteroid* rock = PlaceRock(c.sheet, 1, 1);
        rock->x = 325 + c.dx - static_cast<std::int32_t>(rock->sprite->frameWidth / 2);
        rock->y = 325 + c.dy - static_cast<std::int32_t>(rock->sprite->frameHeight / 2);
        Tick(0);
        rock->Update();  // no time passes: the rock tests where it stands
        EXPECT_EQ(playerShip->IsAlive(), c.contact ? 0 : 1);
        EXPECT_EQ(OfKind<Explosion>(effectList).size(), c.contact ? 1u : 0u);
        EXPECT_EQ(rock->IsAlive(), 1) << "the rock is not affected";
    }
}

TEST_F(AsteroidTest, TwoRocksTouchingTheShipHitItTwice) {
    NewShipAt(300, 300);
    Asteroid* first = PlaceRock(2, 310, 310);
    Asteroid* second = PlaceRock(2, 315, 315);
    Tick(0);
    first->Update();
    second->Update();  // the ship is already destroyed; it is hit again all the same
    auto explosions = OfKind<Explosion>(effectList);
    ASSERT_EQ(explosions.size(), 2u);
    EXPECT_EQ(explosions[1]->sprite->sheetIndex, 6u);
    EXPECT_EQ(explosions[1]->sprite->x, 300);
    EXPECT_EQ(playerShip->IsAlive(), 0);
}

}  // namespace
