// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The menu's picture: the panel, then the page's captions in a column on it.
#include "menu/direct_drawing.h"
#include "menu/menu_screen.h"

void DrawMenu(MenuState& state) {
    SpriteInstance* frame = state.frameSprite;
    SpriteInstance* caption = state.captionSprite;
    if (frame != nullptr) {
        frame->x = state.frameX;
        frame->y = state.frameY;
    }
    if (caption != nullptr) {
        caption->x = state.captionX;
        caption->y = state.captionY;
        caption->currentFrame = state.firstCaptionFrame;
    }

    WaitVerticalBlank();
    // The panel covers whatever captions were drawn before.
    if (frame != nullptr) DrawSpriteDirect(*frame);
    if (caption == nullptr) return;

    // Each item has two caption frames side by side: plain, then highlighted.
    for (std::uint32_t item = 0; item <= state.lastItem; ++item) {
        const bool highlighted = static_cast<std::int32_t>(item) == state.cursor;
        if (highlighted) ++caption->currentFrame;
        DrawSpriteDirect(*caption);
        if (highlighted) --caption->currentFrame;
        caption->y += kCaptionSpacing;
        caption->currentFrame += 2;
    }
}
