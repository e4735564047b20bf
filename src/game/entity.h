// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The base of every moving thing in the game: position and velocity in screen pixels, the
// liveness flag, and the object's own sprite instance in the render list.
#pragma once

#include <cstdint>

#include "graphics/sprite_sheets.h"
#include "util/frame_format.h"

// The playfield is the whole frame; objects wrap between -100 and its edges.
inline constexpr double kScreenWidth = kFrameWidth;
inline constexpr double kScreenHeight = kFrameHeight;
inline constexpr double kWrapMargin = -100.0;

class Entity {
  public:
    // Makes the sprite instance from the sheet (frame 0, at (0, 0), not yet in the render
    // list); the concrete kind places it and inserts it as its last construction step.
    explicit Entity(std::int32_t sheetIndex);
    // Takes the sprite out of the render list, which releases it.
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // The per-frame step.
    virtual void Update() = 0;
    // Another object has collided with this one.
    virtual void Hit() = 0;

    std::int32_t IsAlive() const { return alive; }

    // Moves by one frame step of velocity, wraps around the screen and sets the drawn
    // position, truncated toward zero.
    void MoveAndWrap();

    double x = 0.0;
    double y = 0.0;
    double vx = 0.0;
    double vy = 0.0;
    std::uint32_t stepInterval = 0;
    std::uint32_t frameDelta = 0;
    std::int32_t alive = 1;
    SpriteInstance* sprite;
};
