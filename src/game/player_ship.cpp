// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/player_ship.h"

#include <cstdlib>

#include "base/frame_clock.h"
#include "game/explosion.h"
#include "game/game_state.h"
#include "game/shot.h"
#include "sound/sound_device.h"

namespace {

// Thrust grows by 0.00005 pixels per millisecond squared per table step.
constexpr std::int32_t kThrustStepDenominator = 20000;
constexpr double kShipStart = 320.0;
constexpr std::uint32_t kRotateInterval = 30;

double Limit(double v) {
    if (v > kShipSpeedLimit) return kShipSpeedLimit;
    if (v < -kShipSpeedLimit) return -kShipSpeedLimit;
    return v;
}

}  // namespace

HeadingTable HeadingTableY(std::int32_t stepDenominator) {
    HeadingTable table{};
    for (int h = 0; h < kHeadings; ++h) {
        // Dividing exact integers rounds once, giving the double nearest to the decimal.
        table[static_cast<std::size_t>(h)] =
            static_cast<double>(std::abs(h - 16) - 8) / static_cast<double>(stepDenominator);
    }
    return table;
}

HeadingTable HeadingTableX(std::int32_t stepDenominator) {
    const HeadingTable y = HeadingTableY(stepDenominator);
    HeadingTable table{};
    for (int h = 0; h < kHeadings; ++h) {
        table[static_cast<std::size_t>(h)] = y[static_cast<std::size_t>((h + 8) % kHeadings)];
    }
    return table;
}

PlayerShip::PlayerShip(std::int32_t sheet)
    : Entity(sheet),
      thrustX(HeadingTableX(kThrustStepDenominator)),
      thrustY(HeadingTableY(kThrustStepDenominator)) {
    x = kShipStart;
    y = kShipStart;
    stepInterval = kRotateInterval;
    alive = 1;
    sprite->x = static_cast<std::int32_t>(x);
    sprite->y = static_cast<std::int32_t>(y);
    sprite->currentFrame = 0;
    RenderListInsert(sprite);
}

void PlayerShip::Update() {
    frameDelta = FrameClock::Delta();
    if (alive != 1) return;
    MoveShip();
    Rotate();
    if (KeyFlag(Fire)) FireShot();
}

void PlayerShip::MoveShip() {
    sprite->surfaceIndex = 0;
    if (KeyFlag(Up)) {
        sprite->surfaceIndex = 1;
        // Asked every frame; a thrust sound already sounding is not restarted.
        dsPlaySound(SFX_THRUST, false, false);
        const double d = static_cast<double>(frameDelta);
        vx = Limit(vx + d * thrustX[Heading()]);
        vy = Limit(vy + d * thrustY[Heading()]);
    }
    MoveAndWrap();
}

void PlayerShip::Rotate() {
    // The interval runs whether or not a turn key is held; both keys together cancel.
    rotateElapsed += frameDelta;
    if (rotateElapsed > stepInterval) {
        const std::uint32_t last = sprite->frameCount - 1;
        if (KeyFlag(Right))
            sprite->currentFrame = sprite->currentFrame >= last ? 0 : sprite->currentFrame + 1;
        if (KeyFlag(Left))
            sprite->currentFrame = sprite->currentFrame == 0 ? last : sprite->currentFrame - 1;
        rotateElapsed = 0;
    }
}

void PlayerShip::FireShot() {
    // Held time adds up over presses and is not reset on release, so a short tap may fire
    // during the next one.
    fireElapsed += frameDelta;
    if (fireElapsed > fireInterval) {
        const std::int32_t noseX =
            sprite->x + static_cast<std::int32_t>(sprite->frameWidth / 2) - 1;
        const std::int32_t noseY = sprite->y + static_cast<std::int32_t>(sprite->frameHeight / 2);
        Append(effectList,
               new Shot(shotSheet, noseX, noseY, vx, vy, static_cast<std::int32_t>(Heading())));
        fireElapsed = 0;
    }
}

void PlayerShip::Hit() {
    alive = 0;
    Append(effectList, new Explosion(explosionSheet, sprite->x, sprite->y));
}
