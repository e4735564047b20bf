// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/world_hash.h"

#include "base/frame_clock.h"
#include "base/random_range.h"
#include "game/asteroid.h"
#include "game/explosion.h"
#include "game/game_state.h"
#include "game/player_ship.h"
#include "game/shot.h"
#include "util/check_hash.h"

namespace {

// Each entity's kind tag is hashed after its common fields, so two entities of different kinds
// with equal common fields still hash differently.
enum Kind : std::uint32_t { kRock = 1, kShot = 2, kExplosion = 3, kShip = 4, kOther = 5 };

// The common fields come first in a fixed order, then the fields of the first kind the entity
// casts to. The sprite fields are skipped for an entity without a sprite.
void HashEntity(CheckHash& hash, const Entity& entity) {
    hash.Real(entity.x);
    hash.Real(entity.y);
    hash.Real(entity.vx);
    hash.Real(entity.vy);
    hash.U32(entity.stepInterval);
    hash.U32(entity.frameDelta);
    hash.I32(entity.alive);
    if (entity.sprite != nullptr) {
        hash.U32(entity.sprite->sheetIndex);
        hash.U32(entity.sprite->currentFrame);
        hash.U32(entity.sprite->surfaceIndex);
        hash.I32(entity.sprite->x);
        hash.I32(entity.sprite->y);
    }
    if (const auto* rock = dynamic_cast<const Asteroid*>(&entity)) {
        hash.U32(kRock);
        hash.I32(rock->explosionSheet);
        hash.I32(rock->childSheet);
        hash.U32(rock->animElapsed);
        hash.U32(rock->scoreValue);
    } else if (const auto* shot = dynamic_cast<const Shot*>(&entity)) {
        hash.U32(kShot);
        hash.U32(shot->age);
        hash.U32(shot->lifetime);
    } else if (const auto* explosion = dynamic_cast<const Explosion*>(&entity)) {
        hash.U32(kExplosion);
        hash.U32(explosion->animElapsed);
    } else if (const auto* ship = dynamic_cast<const PlayerShip*>(&entity)) {
        hash.U32(kShip);
        hash.U32(ship->rotateElapsed);
        hash.U32(ship->fireElapsed);
        hash.U32(ship->fireInterval);
    } else {
        hash.U32(kOther);
    }
}

void HashList(CheckHash& hash, const ObjectList& list) {
    std::uint32_t count = 0;
    for (const ObjectNode* node = list.head; node != nullptr; node = node->next) {
        HashEntity(hash, *node->entity);
        ++count;
    }
    // The count follows the entries, marking where one list ends and the next begins in the hashed
    // stream.
    hash.U32(count);
}

}  // namespace

std::uint64_t WorldHash() {
    CheckHash hash;
    HashList(hash, asteroidList);
    HashList(hash, effectList);
    // The flag is hashed even when there is no ship, so the stream still records that the ship is
    // missing.
    hash.U32(playerShip != nullptr ? 1 : 0);
    if (playerShip != nullptr) HashEntity(hash, *playerShip);
    hash.I32(score);
    // The random generator's state and the frame clock are included, so two worlds that look alike
    // but would draw different numbers or timings next still hash differently.
    hash.U32(RandomGeneratorState());
    const FrameClock::State clock = FrameClock::Snapshot();
    hash.U32(clock.current);
    hash.U32(clock.previous);
    return hash.Value();
}
