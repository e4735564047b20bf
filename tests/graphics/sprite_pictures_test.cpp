// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Each sprite sheet cut from its own picture file, and the frame composed from the background
// and the render list in sheet order: every picture here has a colour of its own, so the colour
// on the screen names the file it came from.
#include <gtest/gtest.h>

#include "display_fixture.h"
#include "graphics/sprite_drawing.h"
#include "graphics/sprite_sheets.h"
#include "platform/winapi/gdi.h"

namespace {

struct OwnPicture {
    const char* name;
    int width, height;  // one frame of its sheet
    std::uint32_t colour;
};

// No two pictures share a colour, so a colour read back from the screen identifies exactly one
// file.
constexpr OwnPicture kPictures[] = {
    {"Backgnd", 640, 480, 0x204060},    {"Astbig", 90, 89, 0xF80000},
    {"AstMid", 60, 57, 0x00FC00},       {"AstSm", 30, 28, 0x0000F8},
    {"Shoot", 4, 4, 0xF8FC00},          {"Player", 50, 50, 0xF800F8},
    {"PlayerThrust", 50, 50, 0x00FCF8}, {"ExpBig", 100, 86, 0xF88000},
    {"ExpSm", 40, 35, 0x80FC00},        {"MenuFrm", 212, 252, 0x4000F8},
    {"MenuTxt", 153, 26, 0xF8FCF8},
};

// Looks the name up in kPictures and converts its colour with Packed into the form the screen
// pixels are compared in; a name not in the table gives 0.
std::uint16_t ColourOf(const std::string& name) {
    for (const OwnPicture& p : kPictures) {
        if (name == p.name) {
            return Packed(p.colour);
        }
    }
    return 0;
}

class SpritePicturesTest : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        std::vector<PictureFile> pictures;
        for (const OwnPicture& p : kPictures) {
            const std::uint32_t colour = p.colour;
            // Every pixel of the file gets the picture's single colour, so any pixel drawn from it
            // reads back the same value.
            pictures.push_back({p.name, p.width, p.height, [colour](int, int) { return colour; }});
        }
        StartDisplay(PixelLayout::Rgb565, MakeAssetFolder(pictures));
        // The sheets are created only once StartDisplay has the asset folder, because their
        // pictures come from those files.
        CreateSpriteSheets();
    }
    void TearDown() override {
        DestroySpriteSheets();
        DisplayTest::TearDown();
    }
    // The caller either releases the returned instance or hands it to the render list.
    static SpriteInstance* Instance(std::int32_t sheet, std::uint32_t surface, int x, int y) {
        SpriteInstance* instance = MakeSpriteInstance(sheet);
        instance->surfaceIndex = surface;
        instance->x = x;
        instance->y = y;
        return instance;
    }
};

TEST_F(SpritePicturesTest, EverySheetDrawsFromItsOwnPicture) {
    struct Slot {
        std::int32_t sheet;
        std::uint32_t surface;
        const char* picture;
    };
    // Sheet 4 carries two pictures, picked by surface index, and slot 5 holds no sheet.
    const Slot slots[] = {
        {0, 0, "Astbig"},  {1, 0, "AstMid"},       {2, 0, "AstSm"},  {3, 0, "Shoot"},
        {4, 0, "Player"},  {4, 1, "PlayerThrust"}, {6, 0, "ExpBig"}, {7, 0, "ExpSm"},
        {8, 0, "MenuFrm"}, {9, 0, "MenuTxt"},
    };
    for (const Slot& slot : slots) {
        FillSurface(FrameSurface, [](int, int) { return std::uint16_t{0}; });
        SpriteInstance* instance = Instance(slot.sheet, slot.surface, 100, 100);
        DrawSprite(instance);
        // (101, 101) lies inside every frame placed at (100, 100), including the smallest one, the
        // 4 x 4 Shoot frame.
        EXPECT_EQ(PixelAt(FrameSurface, 101, 101), ColourOf(slot.picture))
            << "sheet " << slot.sheet << " picture " << slot.surface;
        ReleaseSpriteInstance(instance);
    }
}

TEST_F(SpritePicturesTest, DrawFrameLaysTheRenderListOverTheBackgroundInSheetOrder) {
    // Overlapping sprites, inserted out of order; each reaches further down and right.
    RenderListInsert(Instance(7, 0, 135, 135));
    RenderListInsert(Instance(0, 0, 100, 100));
    RenderListInsert(Instance(4, 1, 120, 120));
    RenderListInsert(Instance(2, 0, 110, 110));
    RenderListInsert(Instance(6, 0, 130, 130));
    RenderListInsert(Instance(3, 0, 115, 115));
    DrawFrame();
    const auto at = [this](int x, int y) {
        return Host().lastFrame[static_cast<std::size_t>(y) * 640 + x];
    };
    // At each diagonal point the highest sheet covering it must be on top. At 112, AstSm (sheet 2,
    // 110 to 139) lies over Astbig (sheet 0, 100 to 189). At 300 every sprite has ended, which
    // leaves the background.
    const std::pair<int, const char*> topmost[] = {
        {300, "Backgnd"},      {105, "Astbig"}, {112, "AstSm"}, {116, "Shoot"},
        {125, "PlayerThrust"}, {132, "ExpBig"}, {140, "ExpSm"},
    };
    for (auto [xy, picture] : topmost) EXPECT_EQ(at(xy, xy), ColourOf(picture)) << xy;
}

}  // namespace
