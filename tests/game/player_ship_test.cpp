// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The player's ship: thrust, the speed limit, turning, firing and its destruction.
#include "game/player_ship.h"

#include <gtest/gtest.h>

#include "game_fixture.h"

namespace {

using PlayerShipTest = GameTest;

// Holds a heading index from 0 to 31 and the table entry expected on each axis.
struct HeadingRow {
    int heading;
    double x, y;
};

// Rows of the published tables; the literals are the doubles nearest to each decimal, so the
// comparison is exact.
TEST_F(PlayerShipTest, ThrustAndMuzzleTablesHoldTheNearestDoubles) {
    // Heading 0 pushes along +y, 8 along -x, 16 along -y and 24 along +x. Each step moves 0.00005
    // between the axes, and in every row |x| + |y| is 0.0004. For example, heading 11 gives
    // 0.00025 + 0.00015.
    const HeadingRow thrust[] = {
        {0, 0, 0.0004},           {1, -0.00005, 0.00035}, {3, -0.00015, 0.00025},
        {4, -0.0002, 0.0002},     {7, -0.00035, 0.00005}, {8, -0.0004, 0},
        {11, -0.00025, -0.00015}, {16, 0, -0.0004},       {21, 0.00025, -0.00015},
        {24, 0.0004, 0},          {29, 0.00015, 0.00025}, {31, 0.00005, 0.00035},
    };
    PlayerShip ship(kShipSheet);
    for (const HeadingRow& r : thrust) {
        // An exact comparison of doubles is valid here only because each literal is the same
        // nearest double as the table entry.
        EXPECT_EQ(ship.thrustX[r.heading], r.x) << r.heading;
        EXPECT_EQ(ship.thrustY[r.heading], r.y) << r.heading;
    }
    // These rows keep |x| + |y| at 0.32, in steps of 0.04. For example, heading 13 gives 0.12 +
    // 0.2.
    const HeadingRow muzzle[] = {
        {0, 0, 0.32},      {1, -0.04, 0.28}, {4, -0.16, 0.16}, {8, -0.32, 0},
        {13, -0.12, -0.2}, {16, 0, -0.32},   {24, 0.32, 0},    {31, 0.04, 0.28},
    };
    // Built only to read its speed tables; its position and velocity play no part.
    Shot shot(kShotSheet, 100, 100, 0.0, 0.0, 0);
    for (const HeadingRow& r : muzzle) {
        EXPECT_EQ(shot.speedX[r.heading], r.x) << r.heading;
        EXPECT_EQ(shot.speedY[r.heading], r.y) << r.heading;
    }
}

TEST_F(PlayerShipTest, StartsAtRestAtThreeTwentyFacingDown) {
    PlayerShip ship(kShipSheet);
    EXPECT_EQ(ship.x, 320.0);
    EXPECT_EQ(ship.y, 320.0);
    EXPECT_EQ(ship.sprite->x, 320);
    EXPECT_EQ(ship.sprite->y, 320);
    EXPECT_EQ(ship.Heading(), 0u);
    // The turning cases below show 30 as the time that must be exceeded before each turn step.
    EXPECT_EQ(ship.stepInterval, 30u);
    EXPECT_EQ(RenderListHead(), ship.sprite);
}

// At heading 0 each 10 ms frame adds 0.0004 * 10 = 0.004 to vy. Ten frames make 0.04, and vx stays
// 0 because thrustX[0] is 0. The thrust picture, surfaceIndex 1, shows only while Up is held.
TEST_F(PlayerShipTest, ThrustAcceleratesTheWayTheShipFacesAndShowsTheThrustPicture) {
    NewShipAt(300, 300);
    Press(Up);
    for (int i = 0; i < 10; ++i) {
        Tick(10);
        playerShip->Update();
    }
    EXPECT_NEAR(playerShip->vy, 0.04, 1e-12);
    EXPECT_EQ(playerShip->vx, 0.0);
    EXPECT_EQ(playerShip->sprite->surfaceIndex, 1u);

    Press(Up, false);  // no friction: the speed stays
    Tick(10);
    playerShip->Update();
    EXPECT_NEAR(playerShip->vy, 0.04, 1e-12);
    EXPECT_EQ(playerShip->sprite->surfaceIndex, 0u);
}

// Heading 4 pushes (-0.0002, 0.0002). A hundred 20 ms frames would add 0.4 on each axis, but each
// axis is held to 0.3 on its own. The result is (-0.3, 0.3), a vector longer than 0.3. The exact
// comparison shows the limit sets the value to exactly 0.3.
TEST_F(PlayerShipTest, SpeedIsLimitedOnEachAxisSeparately) {
    NewShipAt(300, 300);
    // The heading is the sprite's current animation frame; Heading() reads it.
    playerShip->sprite->currentFrame = 4;
    Press(Up);
    for (int i = 0; i < 100; ++i) {
        Tick(20);
        playerShip->Update();
    }
    EXPECT_EQ(playerShip->vx, -0.3);
    EXPECT_EQ(playerShip->vy, 0.3);
}

// 630 + 0.3 * 40 = 642, which is past 640, so the ship wraps to -100.
TEST_F(PlayerShipTest, LeavingPastTheRightEdgeKeepsTheVelocity) {
    NewShipAt(630, 100);
    playerShip->vx = 0.3;
    Tick(40);
    playerShip->Update();
    EXPECT_EQ(playerShip->x, -100.0);
    EXPECT_EQ(playerShip->sprite->x, -100);
    EXPECT_EQ(playerShip->vx, 0.3);
}

struct TurnCase {
    const char* name;
    bool left, right;
    std::uint32_t startHeading;
    std::uint32_t frameMs;
    std::vector<std::uint32_t> headings;  // after each frame
};

// Left lowers the heading and right raises it, both modulo 32. Pressing both does nothing. With 10
// ms frames the timer reaches 40 on the fourth frame, which passes 30, so the ship turns. The next
// turn comes on the eighth frame, not the seventh, so the timer restarts from 0 rather than
// carrying the 10 ms over.
TEST_F(PlayerShipTest, TurningStepsAtEachExpiryAndWrapsBothWays) {
    const TurnCase cases[] = {
        {"left from 0", true, false, 0, 31, {31, 30, 29}},
        {"right from 31", false, true, 31, 31, {0, 1}},
        {"both cancel", true, true, 7, 31, {7, 7}},
        // 10 ms frames: the first step waits for the running interval to pass 30
        {"interval", false, true, 0, 10, {0, 0, 0, 1, 1, 1, 1, 2}},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewShipAt(300, 300);
        playerShip->sprite->currentFrame = c.startHeading;
        Press(Left, c.left);
        Press(Right, c.right);
        std::vector<std::uint32_t> seen;
        for (std::size_t i = 0; i < c.headings.size(); ++i) {
            Tick(c.frameMs);
            playerShip->Update();
            seen.push_back(playerShip->Heading());
        }
        EXPECT_EQ(seen, c.headings);
    }
}

// The fire timer grows only while Fire is held and is kept while released: 100 ms, then 90 more,
// makes 190 on the ninth frame of the second tap. At 180 on the eighth frame nothing fires,
// because the timer must pass 180. Firing resets it, so the tenth frame fires nothing new.
TEST_F(PlayerShipTest, FireTimeAddsUpOverTapsSoTwoShortTapsFireOnce) {
    NewShipAt(300, 300);
    std::vector<int> shotsAfterFrame;
    auto holdFire = [&](bool held, int frames) {
        Press(Fire, held);
        for (int i = 0; i < frames; ++i) {
            Tick(10);
            playerShip->Update();
            // Shots are found among the effects, so the count is read from effectList.
            shotsAfterFrame.push_back(static_cast<int>(OfKind<Shot>(effectList).size()));
        }
    };
    holdFire(true, 10);  // 100 ms
    holdFire(false, 5);  // released: the time held so far is kept
    holdFire(true, 10);  // 190 ms held in all at the ninth frame of this tap
    const std::vector<int> expected = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // first tap
                                       0, 0, 0, 0, 0,                 // released
                                       0, 0, 0, 0, 0, 0, 0, 0, 1, 1};
    EXPECT_EQ(shotsAfterFrame, expected);
}

// Heading 24's muzzle speed is (0.32, 0). The ship's drift of 0.3 is added, giving a shot vx of
// 0.62, and the shot starts at the ship's position plus (24, 25).
TEST_F(PlayerShipTest, AShotLeavesTheNoseWithTheShipsDrift) {
    NewShipAt(300, 200);
    playerShip->vx = 0.3;
    playerShip->sprite->currentFrame = 24;
    // Set to the firing threshold. Two zero-time frames leave it at 180, which does not fire; the
    // 1 ms frame makes 181.
    playerShip->fireElapsed = 180;
    Press(Fire);
    Tick(0);  // no time: the ship stays where it is
    playerShip->Update();
    Tick(0);
    playerShip->Update();  // 180 is not beyond the interval
    ASSERT_TRUE(OfKind<Shot>(effectList).empty());
    Tick(1);
    playerShip->Update();
    auto shots = OfKind<Shot>(effectList);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->sprite->x, 300 + 24);
    EXPECT_EQ(shots[0]->sprite->y, 200 + 25);
    EXPECT_NEAR(shots[0]->vx, 0.62, 1e-12);
    EXPECT_EQ(shots[0]->vy, 0.0);
    EXPECT_EQ(playerShip->fireElapsed, 0u);
}

// Each Hit adds an explosion on sheet 6 at the ship's drawn position, even when the ship is
// already destroyed. After that, Update ignores thrust and does not move the ship.
TEST_F(PlayerShipTest, EveryHitLeavesAnExplosionWhereTheShipIs) {
    NewShipAt(123, 45);
    playerShip->Hit();
    playerShip->Hit();
    EXPECT_EQ(playerShip->IsAlive(), 0);
    auto explosions = OfKind<Explosion>(effectList);
    ASSERT_EQ(explosions.size(), 2u);
    for (const Explosion* e : explosions) {
        EXPECT_EQ(e->sprite->sheetIndex, 6u);
        EXPECT_EQ(e->sprite->x, 123);
        EXPECT_EQ(e->sprite->y, 45);
    }
    Press(Up);
    Tick(50);
    playerShip->Update();  // a destroyed ship does nothing more
    EXPECT_EQ(playerShip->vy, 0.0);
    EXPECT_EQ(playerShip->x, 123.0);
}

}  // namespace
