// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/explosion.h"

#include "base/frame_clock.h"
#include "sound/sound_device.h"

namespace {

constexpr std::uint32_t kExplosionStepInterval = 20;

}  // namespace

Explosion::Explosion(std::int32_t sheet, std::int32_t givenX, std::int32_t givenY) : Entity(sheet) {
    sprite->x = givenX;
    sprite->y = givenY;
    alive = 1;
    stepInterval = kExplosionStepInterval;
    animElapsed = 0;
    RenderListInsert(sprite);
    dsPlaySound(sheet == kSmallExplosionSheet ? SFX_EXPLOSION_LAST : SFX_EXPLOSION_BIG, false,
                true);
}

void Explosion::Update() {
    frameDelta = FrameClock::Delta();
    if (alive != 1) return;
    // One frame step at most per game frame; stepping past the last frame ends the explosion,
    // which is swept before that index could be drawn.
    animElapsed += frameDelta;
    if (animElapsed > stepInterval) {
        sprite->currentFrame += 1;
        if (sprite->currentFrame > sprite->frameCount - 1) alive = 0;
        animElapsed = 0;
    }
}
