// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// One sprite instance onto a surface: its current frame at its position, clipped to the
// screen by adjusting the source rectangle, with black (the colour key) left out.
#include "graphics/sprite_drawing.h"

#include <cstdint>

#include "graphics/display.h"

void DrawSpriteOn(IDirectDrawSurface* target, const SpriteInstance* instance) {
    if (target == nullptr || instance == nullptr || instance->frameRects == nullptr ||
        instance->currentFrame >= instance->frameCount || instance->surfaceIndex > 1) {
        return;
    }
    const FrameRect& frame = instance->frameRects[instance->currentFrame];
    // Wide arithmetic: positions far off screen must not overflow while being clipped.
    std::int64_t left = frame.left;
    std::int64_t top = frame.top;
    std::int64_t right = frame.right;
    std::int64_t bottom = frame.bottom;
    std::int64_t x = instance->x;
    std::int64_t y = instance->y;
    if (x > kFrameWidth || y > kFrameHeight) return;
    if (x < 0) {
        left += -x;
        x = 0;
    } else if (x + instance->frameWidth > kFrameWidth) {
        right -= x + instance->frameWidth - kFrameWidth;
    }
    if (y < 0) {
        top += -y;
        y = 0;
    } else if (y + instance->frameHeight > kFrameHeight) {
        bottom -= y + instance->frameHeight - kFrameHeight;
    }
    // Wholly off the left or top edge: the clipped rectangle is empty or inverted, which the
    // blit would refuse anyway.
    if (left >= right || top >= bottom) return;
    IDirectDrawSurface* source = instance->surfaces[instance->surfaceIndex];
    for (;;) {
        RECT rect{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
                  static_cast<LONG>(bottom)};
        const HRESULT result = target->BltFast(static_cast<DWORD>(x), static_cast<DWORD>(y), source,
                                               &rect, DDBLTFAST_SRCCOLORKEY);
        if (result == DDERR_WASSTILLDRAWING) continue;
        if (result == DDERR_SURFACELOST) RestoreSurfaces();
        return;
    }
}

void DrawSprite(const SpriteInstance* instance) {
    DrawSpriteOn(FrameSurface, instance);
}
