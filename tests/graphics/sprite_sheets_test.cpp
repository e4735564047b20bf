// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The sheets' frame grids, the instances made from them and the drawing order of the render
// list.
#include "graphics/sprite_sheets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/test_host_fixture.h"

namespace {

// Each test starts with the sheets freshly defined and ends by destroying them, which also empties
// the render list.
class SpriteSheetsTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        CreateSpriteSheets();
    }
    void TearDown() override {
        DestroySpriteSheets();
        HostTest::TearDown();
    }

    static SpriteInstance* Insert(std::int32_t sheet) {
        SpriteInstance* instance = MakeSpriteInstance(sheet);
        RenderListInsert(instance);
        return instance;
    }
    // Walks the list from its head along next, so comparing vectors checks both membership and
    // order.
    static std::vector<SpriteInstance*> Nodes() {
        std::vector<SpriteInstance*> nodes;
        for (SpriteInstance* s = RenderListHead(); s != nullptr; s = s->next) nodes.push_back(s);
        return nodes;
    }
};

struct SheetCase {
    std::int32_t sheet;
    std::uint32_t width, height, perRow, frames;
    std::int32_t gridWidth, gridHeight;  // what the frame table addresses in the bitmap
};

// A grid's extent is columns times frame width by rows times frame height, with rows rounded up.
// Sheet 0 has 30 frames at 7 per row, which makes 5 rows: 7 * 90 = 630 wide and 5 * 89 = 445 high.
// Sheet 7's 52 frames at 16 per row need 4 rows, which gives 640 by 140.
TEST_F(SpriteSheetsTest, DefinesTheNineSheetsWithGridsThatCoverTheirPictures) {
    const SheetCase cases[] = {
        {0, 90, 89, 7, 30, 630, 445},  {1, 60, 57, 10, 30, 600, 171}, {2, 30, 28, 21, 30, 630, 56},
        {3, 4, 4, 1, 1, 4, 4},         {4, 50, 50, 12, 32, 600, 150}, {6, 100, 86, 6, 50, 600, 774},
        {7, 40, 35, 16, 52, 640, 140}, {8, 212, 252, 1, 1, 212, 252}, {9, 153, 26, 4, 20, 612, 130},
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.sheet);
        const SpriteSheet* sheet = GetSpriteSheet(c.sheet);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->sheetIndex, static_cast<std::uint32_t>(c.sheet));
        EXPECT_EQ(sheet->frameWidth, c.width);
        EXPECT_EQ(sheet->frameHeight, c.height);
        EXPECT_EQ(sheet->framesPerRow, c.perRow);
        EXPECT_EQ(sheet->frameCount, c.frames);
        EXPECT_EQ(sheet->currentFrame, 0u);
        EXPECT_EQ(sheet->next, nullptr);
        // The largest right and bottom over all frames give the extent the frame table addresses.
        std::int32_t right = 0, bottom = 0;
        for (std::uint32_t f = 0; f < sheet->frameCount; ++f) {
            const FrameRect& r = sheet->frameRects[f];
            EXPECT_EQ(r.right - r.left, static_cast<std::int32_t>(c.width));
            EXPECT_EQ(r.bottom - r.top, static_cast<std::int32_t>(c.height));
            right = std::max(right, r.right);
            bottom = std::max(bottom, r.bottom);
        }
        EXPECT_EQ(right, c.gridWidth);
        EXPECT_EQ(bottom, c.gridHeight);
    }
    // Slot 5 holds no sheet, and 10 and -1 lie outside the table.
    EXPECT_EQ(GetSpriteSheet(5), nullptr);
    EXPECT_EQ(GetSpriteSheet(10), nullptr);
    EXPECT_EQ(GetSpriteSheet(-1), nullptr);
}

TEST_F(SpriteSheetsTest, FramesAreLaidOutRowMajor) {
    // Frame 29 of sheet 0 is 4 * 7 + 1, so it sits in row 4, column 1, with left 90 and top 4 * 89
    // = 356.
    const FrameRect& f29 = GetSpriteSheet(0)->frameRects[29];  // column 1, row 4
    EXPECT_EQ(f29.left, 90);
    EXPECT_EQ(f29.top, 356);
    EXPECT_EQ(f29.right, 180);
    EXPECT_EQ(f29.bottom, 445);
    // Frame 51 of sheet 7 is 3 * 16 + 3, so column 3 and row 3 give left 3 * 40 = 120 and top 3 *
    // 35 = 105.
    const FrameRect& f51 = GetSpriteSheet(7)->frameRects[51];  // partly filled last row
    EXPECT_EQ(f51.left, 120);
    EXPECT_EQ(f51.top, 105);
}

TEST_F(SpriteSheetsTest, AnInstanceCopiesItsSheetAndSharesTheFrameTable) {
    int normal = 0, alternate = 0;  // stand-ins: surfaces are only carried, never used here
    auto* a = reinterpret_cast<IDirectDrawSurface*>(&normal);
    auto* b = reinterpret_cast<IDirectDrawSurface*>(&alternate);
    IDirectDrawSurface* const surfaces[2] = {a, b};
    // Redefines sheet 4 with two distinct pointers so the instance's two surface copies can be
    // told apart.
    DefineSpriteSheet(4, surfaces, 50, 50, 12, 32);
    GetSpriteSheet(4)->currentFrame = 7;  // the menu animates sheet records directly

    SpriteInstance* ship = MakeSpriteInstance(4);
    ASSERT_NE(ship, nullptr);
    // The instance points at the sheet's frame table instead of holding its own copy.
    EXPECT_EQ(ship->frameRects, GetSpriteSheet(4)->frameRects);
    EXPECT_EQ(ship->sheetIndex, 4u);
    EXPECT_EQ(ship->frameCount, 32u);
    EXPECT_EQ(ship->framesPerRow, 12u);
    EXPECT_EQ(ship->frameWidth, 50u);
    EXPECT_EQ(ship->frameHeight, 50u);
    EXPECT_EQ(ship->surfaces[0], a);
    EXPECT_EQ(ship->surfaces[1], b);
    // The instance starts at frame 0 even though the sheet record stands at frame 7.
    EXPECT_EQ(ship->currentFrame, 0u);
    EXPECT_EQ(ship->surfaceIndex, 0u);
    EXPECT_EQ(ship->x, 0);
    EXPECT_EQ(ship->y, 0);
    EXPECT_EQ(ship->next, nullptr);
    EXPECT_EQ(RenderListHead(), nullptr) << "made, not inserted";
    ReleaseSpriteInstance(ship);
    // Slot 5 is empty, so no instance can be made from it.
    EXPECT_EQ(MakeSpriteInstance(5), nullptr);
}

struct InsertCase {
    std::vector<std::int32_t> existing;
    std::int32_t inserted;
    // The index the new node must have once it is inserted.
    std::size_t expectedPosition;
};

// Sheets ascend along the list, and a new node goes before every node of its own sheet. Inserting
// 0 into 0, 0, 4 puts it at index 0; inserting 4 into 0, 4, 4, 6 puts it at index 1.
TEST_F(SpriteSheetsTest, InsertKeepsSheetOrderWithTheNewestFirstAmongEquals) {
    const InsertCase cases[] = {
        {{}, 3, 0},     {{0, 0, 4}, 0, 0}, {{0, 4, 6}, 7, 3},    {{4, 6}, 4, 0},
        {{4, 6}, 2, 0}, {{0, 6}, 4, 1},    {{0, 4, 4, 6}, 4, 1},
    };
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "inserting " << c.inserted);
        // Each case starts from an empty list built only from its own existing sheets, which land
        // in the listed order because they already ascend.
        RenderListClear();
        for (std::int32_t sheet : c.existing) {
            RenderListInsert(MakeSpriteInstance(sheet));
        }
        std::vector<SpriteInstance*> before = Nodes();
        SpriteInstance* added = Insert(c.inserted);
        std::vector<SpriteInstance*> after = Nodes();
        ASSERT_EQ(after.size(), before.size() + 1);
        EXPECT_EQ(after[c.expectedPosition], added);
        // The expected list is the old one with the new node spliced in, so every other node must
        // keep its place.
        before.insert(before.begin() + static_cast<std::ptrdiff_t>(c.expectedPosition), added);
        EXPECT_EQ(after, before) << "the others keep their order";
    }
}

// Removes a node from the middle, then the head, then one that was never inserted, and finally the
// last one.
TEST_F(SpriteSheetsTest, RemoveUnlinksFromAnyPlace) {
    SpriteInstance* big = Insert(0);
    SpriteInstance* ship = Insert(4);
    SpriteInstance* blast = Insert(6);

    RenderListRemove(ship);
    EXPECT_EQ(Nodes(), (std::vector<SpriteInstance*>{big, blast}));
    RenderListRemove(big);
    EXPECT_EQ(RenderListHead(), blast);

    // An instance that is not in the list is left alone.
    SpriteInstance* loose = MakeSpriteInstance(3);
    RenderListRemove(loose);
    EXPECT_EQ(Nodes(), (std::vector<SpriteInstance*>{blast}));
    ReleaseSpriteInstance(loose);

    RenderListRemove(blast);
    EXPECT_EQ(RenderListHead(), nullptr);
}

TEST_F(SpriteSheetsTest, DestroyReleasesEverythingAndIsHarmlessTwice) {
    Insert(0);
    Insert(7);
    DestroySpriteSheets();
    EXPECT_EQ(RenderListHead(), nullptr);
    // Every slot must be empty after destruction, not only the ones that held sheets.
    for (std::int32_t slot = 0; slot < kSpriteSheetSlots; ++slot) {
        EXPECT_EQ(GetSpriteSheet(slot), nullptr) << slot;
    }
    DestroySpriteSheets();  // the leak and address checkers see any double release
    EXPECT_EQ(RenderListHead(), nullptr);
}

// Inserting first shows that creating the sheets again also empties the render list.
TEST_F(SpriteSheetsTest, CreatingTheSheetsStartsWithAnEmptyList) {
    Insert(2);
    CreateSpriteSheets();  // also replaces the sheets already defined, without leaking them
    EXPECT_EQ(RenderListHead(), nullptr);
    EXPECT_NE(GetSpriteSheet(9), nullptr);
}

}  // namespace
