// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The rocks: three sizes that drift, turn, destroy the ship on contact and split when shot.
#pragma once

#include <cstdint>

#include "game/entity.h"

// Sheet indices of the three sizes, and the child sheet of a rock that does not split.
inline constexpr std::int32_t kLargeRockSheet = 0;
inline constexpr std::int32_t kMediumRockSheet = 1;
inline constexpr std::int32_t kSmallRockSheet = 2;
inline constexpr std::int32_t kNoChildSheet = 255;

class Asteroid final : public Entity {
  public:
    // A zero position or velocity argument is drawn at random: velocity within -0.2..0.2 on
    // each axis, position within 0..327.67, and the animation interval within 10..40 ms.
    Asteroid(std::int32_t sheet, std::int32_t x, std::int32_t y, double vx, double vy);

    void Update() override;
    // Scores, leaves an explosion and, above the smallest size, two smaller rocks.
    void Hit() override;

    std::int32_t explosionSheet;
    std::int32_t childSheet;
    std::uint32_t animElapsed = 0;
    std::uint16_t scoreValue;

  private:
    void AdvanceAnimation();
    void CollideWithShip();
};

// Contact between two sprites: their centres closer than half the sum of their half-sizes
// (rounded up) on both axes.
bool SpritesInContact(const SpriteInstance& a, const SpriteInstance& b);
