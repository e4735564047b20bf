// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/entity.h"

Entity::Entity(std::int32_t sheetIndex) : sprite(MakeSpriteInstance(sheetIndex)) {}

Entity::~Entity() {
    RenderListRemove(sprite);
}

void Entity::MoveAndWrap() {
    const double d = static_cast<double>(frameDelta);
    x += d * vx;
    y += d * vy;
    // Leaving past the right or bottom edge reappears fully outside the opposite edge and
    // drifts back in; the edges themselves do not wrap.
    if (x > kScreenWidth) x = kWrapMargin;
    if (y > kScreenHeight) y = kWrapMargin;
    if (x < kWrapMargin) x = kScreenWidth;
    if (y < kWrapMargin) y = kScreenHeight;
    sprite->x = static_cast<std::int32_t>(x);
    sprite->y = static_cast<std::int32_t>(y);
}
