// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/asteroid.h"

#include <cstdlib>

#include "base/frame_clock.h"
#include "base/random_range.h"
#include "game/explosion.h"
#include "game/game_state.h"
#include "game/player_ship.h"

namespace {

struct RockSize {
    std::int32_t explosionSheet;
    std::int32_t childSheet;
    std::uint16_t scoreValue;
};

// Indexed by sheet: smaller rocks are worth more, the small one leaves a small explosion and
// does not split.
constexpr RockSize kRockSizes[] = {
    {6, kMediumRockSheet, 25},
    {6, kSmallRockSheet, 50},
    {7, kNoChildSheet, 75},
};

const RockSize& SizeOf(std::int32_t sheet) {
    return kRockSizes[(sheet >= 0 && sheet <= kSmallRockSheet) ? sheet : kSmallRockSheet];
}

bool AxisInContact(std::int32_t posA, std::int32_t sizeA, std::int32_t posB, std::int32_t sizeB) {
    const std::int32_t a = sizeA / 2;
    const std::int32_t s = sizeB / 2;
    const std::int32_t distance = std::abs((posA + a) - (posB + s));
    const std::int32_t limit = (a + s) - (a + s) / 2;
    return distance < limit;
}

}  // namespace

bool SpritesInContact(const SpriteInstance& a, const SpriteInstance& b) {
    return AxisInContact(a.x, static_cast<std::int32_t>(a.frameWidth), b.x,
                         static_cast<std::int32_t>(b.frameWidth)) &&
           AxisInContact(a.y, static_cast<std::int32_t>(a.frameHeight), b.y,
                         static_cast<std::int32_t>(b.frameHeight));
}

Asteroid::Asteroid(std::int32_t sheet, std::int32_t givenX, std::int32_t givenY, double givenVx,
                   double givenVy)
    : Entity(sheet) {
    // The order of the random draws below is part of the game's behaviour.
    vx = givenVx == 0.0 ? RandomReal(-0.2, 0.2) : givenVx;
    vy = givenVy == 0.0 ? RandomReal(-0.2, 0.2) : givenVy;
    x = givenX == 0 ? RandomReal(0, kScreenWidth) : givenX;
    sprite->x = static_cast<std::int32_t>(x);
    y = givenY == 0 ? RandomReal(0, kScreenHeight) : givenY;
    sprite->y = static_cast<std::int32_t>(y);
    stepInterval = static_cast<std::uint32_t>(RandomInt(10, 40));
    animElapsed = 0;
    alive = 1;
    const RockSize& size = SizeOf(sheet);
    explosionSheet = size.explosionSheet;
    childSheet = size.childSheet;
    scoreValue = size.scoreValue;
    RenderListInsert(sprite);
}

void Asteroid::Update() {
    frameDelta = FrameClock::Delta();
    if (alive != 1) return;
    MoveAndWrap();
    AdvanceAnimation();
    CollideWithShip();
}

void Asteroid::AdvanceAnimation() {
    // At most one step per frame; the time beyond the interval is dropped.
    animElapsed += frameDelta;
    if (animElapsed > stepInterval) {
        sprite->currentFrame =
            sprite->currentFrame + 1 >= sprite->frameCount ? 0 : sprite->currentFrame + 1;
        animElapsed = 0;
    }
}

void Asteroid::CollideWithShip() {
    // The ship is hit whether or not it is still alive; every contact leaves an explosion.
    if (playerShip != nullptr && SpritesInContact(*sprite, *playerShip->sprite)) {
        playerShip->Hit();
    }
}

void Asteroid::Hit() {
    if (alive == 0) return;
    alive = 0;
    score += scoreValue;
    // The explosion's corner is the rock's; fragments start a little inside it.
    Append(effectList, new Explosion(explosionSheet, sprite->x, sprite->y));
    if (childSheet != kNoChildSheet) {
        Append(asteroidList, new Asteroid(childSheet, sprite->x + 10, sprite->y + 10, 0.0, 0.0));
        Append(asteroidList, new Asteroid(childSheet, sprite->x + 15, sprite->y + 15, 0.0, 0.0));
    }
}
