// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Sprite sheets, sprite instances and the render list.
//
// A sheet describes one sprite picture cut into a grid of equally sized frames. Every game
// object draws through its own instance, a copy of its sheet's record with its own frame,
// picture choice and position. The render list keeps every live instance in ascending sheet
// index, so one walk from the head draws rocks first and explosions on top.
#pragma once

#include <array>
#include <cstdint>

class IDirectDrawSurface;

// One frame's source rectangle in a sprite surface; right and bottom are exclusive.
struct FrameRect {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

// The sheet record. An instance has exactly the same layout: it shares the sheet's frame
// table and carries copies of the sizes and surfaces so drawing needs no lookup.
struct SpriteSheet {
    std::uint32_t sheetIndex;
    const FrameRect* frameRects;  // owned by the sheet, shared by its instances
    std::uint32_t frameCount;
    std::uint32_t framesPerRow;
    std::uint32_t currentFrame;
    std::uint32_t surfaceIndex;  // 0 normal picture, 1 alternate picture
    std::uint32_t frameWidth;
    std::uint32_t frameHeight;
    std::int32_t x;
    std::int32_t y;
    IDirectDrawSurface* surfaces[2];
    SpriteSheet* next;  // the following node of the render list
};

using SpriteInstance = SpriteSheet;

inline constexpr int kSpriteSheetSlots = 10;

// Sheets by index; slot 5 is never defined.
using SpriteSheetTable = std::array<SpriteSheet*, kSpriteSheetSlots>;

// The drawing list: instances chained through `next` in ascending sheet index.
struct RenderList {
    SpriteInstance* head;
};

// Empties the render list and defines the nine sheets from the sprite surface table.
void CreateSpriteSheets();
// Creates a sheet with its frame table in slot `sheetIndex` (0-9), replacing any sheet there.
void DefineSpriteSheet(std::int32_t sheetIndex, IDirectDrawSurface* const surfaces[2],
                       std::uint16_t frameWidth, std::uint16_t frameHeight,
                       std::uint16_t framesPerRow, std::uint16_t frameCount);
// The sheet in that slot, or nullptr for an empty or out-of-range slot.
SpriteSheet* GetSpriteSheet(std::int32_t sheetIndex);
// A new instance copied from the sheet: frame 0, surface 0, at (0, 0), not in the list.
// Returns nullptr when the slot holds no sheet.
SpriteInstance* MakeSpriteInstance(std::int32_t sheetIndex);
// Releases an instance that never entered the render list (the list releases its own).
void ReleaseSpriteInstance(SpriteInstance* instance);

// Links the instance in before the first node of an equal or higher sheet index; the list
// owns it from then on.
void RenderListInsert(SpriteInstance* instance);
// Unlinks and releases the instance. An instance that is not in the list is left alone.
void RenderListRemove(SpriteInstance* instance);
SpriteInstance* RenderListHead();
// Releases every node; the list is empty afterwards.
void RenderListClear();

// Clears the render list and releases every sheet with its frame table. Harmless when
// repeated.
void DestroySpriteSheets();
