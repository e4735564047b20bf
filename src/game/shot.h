// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// A shot: flies from the ship's nose, wraps, destroys the first rock it touches and ends
// after a second.
#pragma once

#include <cstdint>

#include "game/entity.h"
#include "game/player_ship.h"

inline constexpr std::int32_t kShotSheet = 3;

class Shot final : public Entity {
  public:
    // Flies with the given velocity plus the muzzle speed of the heading, and plays the
    // firing sound.
    Shot(std::int32_t sheet, std::int32_t x, std::int32_t y, double vx, double vy,
         std::int32_t heading);

    void Update() override;
    void Hit() override {}

    HeadingTable speedX;
    HeadingTable speedY;
    std::uint32_t age = 0;
    std::uint32_t lifetime = 1000;

  private:
    void CollideWithAsteroids();
};
