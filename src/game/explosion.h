// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// An explosion: stands where something was destroyed, plays its animation once with its
// sound, and ends.
#pragma once

#include <cstdint>

#include "game/entity.h"

inline constexpr std::int32_t kLargeExplosionSheet = 6;
inline constexpr std::int32_t kSmallExplosionSheet = 7;

class Explosion final : public Entity {
  public:
    // The sprite's top-left corner at (x, y); the explosion itself never moves.
    Explosion(std::int32_t sheet, std::int32_t x, std::int32_t y);

    void Update() override;
    void Hit() override {}

    std::uint32_t animElapsed = 0;
};
