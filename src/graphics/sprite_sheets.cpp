// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "graphics/sprite_sheets.h"

#include "graphics/bitmap_assets.h"

namespace {

// Each slot owns its sheet and that sheet's frame table. An empty slot is nullptr, and
// value-initialisation leaves every slot empty at start-up.
SpriteSheetTable spriteSheetTable{};
// A nullptr head is the empty list. Every node linked in here is owned by the list and is deleted
// when it is removed or cleared.
RenderList renderList{nullptr};

// The sheets in their order of definition; DestroySpriteSheets releases them in this order.
constexpr std::int32_t kDefinitionOrder[] = {0, 1, 2, 4, 6, 7, 3, 8, 9};

// One row of kSheetLayouts for CreateSpriteSheets. `surface` and `alternateSurface` are indices
// passed to GetSpriteSurface, not sheet slots.
struct SheetLayout {
    std::int32_t sheetIndex;
    int surface;
    int alternateSurface;  // -1: the sheet has no alternate picture
    std::uint16_t frameWidth;
    std::uint16_t frameHeight;
    std::uint16_t framesPerRow;
    std::uint16_t frameCount;
};

constexpr SheetLayout kSheetLayouts[] = {
    {0, 0, -1, 90, 89, 7, 30},   // big asteroid
    {1, 1, -1, 60, 57, 10, 30},  // middle asteroid
    {2, 2, -1, 30, 28, 21, 30},  // small asteroid
    {4, 4, 5, 50, 50, 12, 32},   // ship, and the ship with thrust
    {6, 6, -1, 100, 86, 6, 50},  // big explosion
    {7, 7, -1, 40, 35, 16, 52},  // small explosion
    {3, 3, -1, 4, 4, 1, 1},      // shot
    {8, 8, -1, 212, 252, 1, 1},  // menu frame
    {9, 9, -1, 153, 26, 4, 20},  // menu texts
};

bool ValidSlot(std::int32_t sheetIndex) {
    return sheetIndex >= 0 && sheetIndex < kSpriteSheetSlots;
}

// An empty slot is skipped and a released slot is reset to nullptr, so releasing the same slot
// twice frees nothing twice.
void ReleaseSheet(std::int32_t sheetIndex) {
    SpriteSheet*& slot = spriteSheetTable[static_cast<std::size_t>(sheetIndex)];
    if (slot == nullptr) return;
    delete[] slot->frameRects;
    delete slot;
    slot = nullptr;
}

}  // namespace

void CreateSpriteSheets() {
    // Listed instances point at their sheets' frame tables, and redefining a sheet frees its old
    // table, so the list is emptied before any sheet is replaced.
    RenderListClear();
    for (const SheetLayout& layout : kSheetLayouts) {
        // Only the ship row names an alternate surface (surface 5), which is why slot 5 never
        // holds a sheet; every other sheet gets nullptr as its second picture.
        IDirectDrawSurface* const surfaces[2] = {
            GetSpriteSurface(layout.surface),
            layout.alternateSurface >= 0 ? GetSpriteSurface(layout.alternateSurface) : nullptr};
        DefineSpriteSheet(layout.sheetIndex, surfaces, layout.frameWidth, layout.frameHeight,
                          layout.framesPerRow, layout.frameCount);
    }
}

void DefineSpriteSheet(std::int32_t sheetIndex, IDirectDrawSurface* const surfaces[2],
                       std::uint16_t frameWidth, std::uint16_t frameHeight,
                       std::uint16_t framesPerRow, std::uint16_t frameCount) {
    // A grid without columns cannot be laid out, and the table has only ten slots.
    if (!ValidSlot(sheetIndex) || framesPerRow == 0) return;
    // A slot that already holds a sheet loses it and its frame table before the new one is stored.
    ReleaseSheet(sheetIndex);

    // At least one element is allocated, so a frameCount of 0 still gives a valid pointer, and the
    // loop below fills nothing.
    auto* frames = new FrameRect[frameCount > 0 ? frameCount : 1];
    for (std::uint32_t f = 0; f < frameCount; ++f) {
        // Frames run left to right, then row by row. For the small asteroid (30x28, 21 per row),
        // frame 22 is column 1, row 1, giving {30, 28, 60, 56}.
        const std::int32_t column = static_cast<std::int32_t>(f % framesPerRow);
        const std::int32_t row = static_cast<std::int32_t>(f / framesPerRow);
        const std::int32_t left = column * frameWidth;
        const std::int32_t top = row * frameHeight;
        frames[f] = {left, top, left + frameWidth, top + frameHeight};
    }

    // Value-initialisation leaves currentFrame, surfaceIndex, x, y and next at zero.
    auto* sheet = new SpriteSheet{};
    sheet->sheetIndex = static_cast<std::uint32_t>(sheetIndex);
    sheet->frameRects = frames;
    sheet->frameCount = frameCount;
    sheet->framesPerRow = framesPerRow;
    sheet->frameWidth = frameWidth;
    sheet->frameHeight = frameHeight;
    sheet->surfaces[0] = surfaces[0];
    sheet->surfaces[1] = surfaces[1];
    spriteSheetTable[static_cast<std::size_t>(sheetIndex)] = sheet;
}

SpriteSheet* GetSpriteSheet(std::int32_t sheetIndex) {
    return ValidSlot(sheetIndex) ? spriteSheetTable[static_cast<std::size_t>(sheetIndex)] : nullptr;
}

SpriteInstance* MakeSpriteInstance(std::int32_t sheetIndex) {
    const SpriteSheet* sheet = GetSpriteSheet(sheetIndex);
    if (sheet == nullptr) return nullptr;
    // The instance borrows the sheet's frame table and does not own it. Deleting an instance frees
    // only this record.
    auto* instance = new SpriteInstance{};
    instance->sheetIndex = sheet->sheetIndex;
    instance->frameRects = sheet->frameRects;
    instance->frameCount = sheet->frameCount;
    instance->framesPerRow = sheet->framesPerRow;
    instance->frameWidth = sheet->frameWidth;
    instance->frameHeight = sheet->frameHeight;
    instance->surfaces[0] = sheet->surfaces[0];
    instance->surfaces[1] = sheet->surfaces[1];
    return instance;
}

void ReleaseSpriteInstance(SpriteInstance* instance) {
    delete instance;
}

void RenderListInsert(SpriteInstance* instance) {
    if (instance == nullptr) return;
    // The newest instance goes before every instance of its own sheet: among equals the
    // newest is drawn first, underneath the older ones.
    SpriteInstance** link = &renderList.head;
    while (*link != nullptr && (*link)->sheetIndex < instance->sheetIndex) link = &(*link)->next;
    instance->next = *link;
    *link = instance;
}

void RenderListRemove(SpriteInstance* instance) {
    if (instance == nullptr) return;
    // The node is unlinked before it is deleted. If the instance is never found, nothing happens
    // and the caller still owns it.
    for (SpriteInstance** link = &renderList.head; *link != nullptr; link = &(*link)->next) {
        if (*link == instance) {
            *link = instance->next;
            delete instance;
            return;
        }
    }
}

SpriteInstance* RenderListHead() {
    return renderList.head;
}

void RenderListClear() {
    SpriteInstance* node = renderList.head;
    while (node != nullptr) {
        // The successor is read before the node is deleted, because `next` cannot be read
        // afterwards.
        SpriteInstance* following = node->next;
        delete node;
        node = following;
    }
    renderList.head = nullptr;
}

void DestroySpriteSheets() {
    // The list goes first, because its instances still point at the frame tables released below.
    RenderListClear();
    for (std::int32_t sheetIndex : kDefinitionOrder) ReleaseSheet(sheetIndex);
    // Anything defined outside the usual nine goes too.
    for (std::int32_t sheetIndex = 0; sheetIndex < kSpriteSheetSlots; ++sheetIndex) {
        // Slots already released by the first loop are nullptr by now and are skipped.
        ReleaseSheet(sheetIndex);
    }
}
