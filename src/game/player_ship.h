// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The player's ship: turns in 32 steps, thrusts the way it faces without friction, fires
// while the fire key is held and explodes when a rock touches it.
#pragma once

#include <array>
#include <cstdint>

#include "game/entity.h"

inline constexpr std::int32_t kShipSheet = 4;
inline constexpr int kHeadings = 32;
// The per-axis speed limit in pixels per millisecond.
inline constexpr double kShipSpeedLimit = 0.3;

// A diamond-shaped approximation of a circle, indexed by heading: heading 0 points down the
// screen and the headings turn clockwise. Y[h] = step * (|h - 16| - 8) and X[h] =
// Y[(h + 8) mod 32], each value the double nearest to the exact decimal.
using HeadingTable = std::array<double, kHeadings>;
HeadingTable HeadingTableX(std::int32_t stepDenominator);
HeadingTable HeadingTableY(std::int32_t stepDenominator);

class PlayerShip final : public Entity {
  public:
    // A ship at rest at (320, 320), heading 0.
    explicit PlayerShip(std::int32_t sheet);

    void Update() override;
    // Explodes, on every call.
    void Hit() override;

    // The heading is the sprite's frame.
    std::uint32_t Heading() const { return sprite->currentFrame; }

    std::int32_t shotSheet = 3;
    std::int32_t explosionSheet = 6;
    std::uint32_t fireInterval = 180;
    std::uint32_t rotateElapsed = 0;
    std::uint32_t fireElapsed = 0;
    HeadingTable thrustX;
    HeadingTable thrustY;

  private:
    void MoveShip();
    void Rotate();
    void FireShot();
};
