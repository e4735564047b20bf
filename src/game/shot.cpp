// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/shot.h"

#include <cstdlib>

#include "base/frame_clock.h"
#include "game/game_state.h"
#include "sound/sound_device.h"

namespace {

// Muzzle speed grows by 0.04 pixels per millisecond per table step: 800 times the thrust.
constexpr std::int32_t kMuzzleStepDenominator = 25;

// Half the size less an eighth: the collision box of a sprite is twice this on each axis.
std::int32_t Reach(std::uint32_t size) {
    const auto n = static_cast<std::int32_t>(size);
    return n / 2 - n / 8;
}

}  // namespace

Shot::Shot(std::int32_t sheet, std::int32_t givenX, std::int32_t givenY, double givenVx,
           double givenVy, std::int32_t heading)
    : Entity(sheet),
      speedX(HeadingTableX(kMuzzleStepDenominator)),
      speedY(HeadingTableY(kMuzzleStepDenominator)) {
    x = givenX;
    y = givenY;
    sprite->x = givenX;
    sprite->y = givenY;
    alive = 1;
    lifetime = 1000;
    age = 0;
    // Headings come from the ship's frame and stay within 0..31.
    const auto h = static_cast<std::size_t>(heading) % kHeadings;
    vx = givenVx + speedX[h];
    vy = givenVy + speedY[h];
    RenderListInsert(sprite);
    dsPlaySound(SFX_FIRE, true, true);
}

void Shot::Update() {
    frameDelta = FrameClock::Delta();
    // A shot flies while its age is at most its lifetime and ends, unmoved, in the frame after.
    if (age > lifetime) {
        alive = 0;
        age = 0;
    }
    if (alive == 1) {
        MoveAndWrap();
        CollideWithAsteroids();
    }
    age += frameDelta;
}

void Shot::CollideWithAsteroids() {
    const std::int32_t rs = Reach(sprite->frameWidth);
    const std::int32_t qs = Reach(sprite->frameHeight);
    // Rocks destroyed earlier in this frame are still in the list and still stop a shot;
    // their Hit then does nothing.
    for (ObjectNode* node = asteroidList.head; node != nullptr; node = node->next) {
        const SpriteInstance& rock = *node->entity->sprite;
        const std::int32_t ra = Reach(rock.frameWidth);
        const std::int32_t qa = Reach(rock.frameHeight);
        if (std::abs((sprite->x + rs) - (rock.x + ra)) < rs + ra &&
            std::abs((sprite->y + qs) - (rock.y + qa)) < qs + qa) {
            node->entity->Hit();
            alive = 0;
            return;
        }
    }
}
