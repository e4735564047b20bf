// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Loading the eleven pictures: sizes, conversion to the display layout with black as 0, the
// colour key, the load order's failure texts, restoring and releasing.
#include <gtest/gtest.h>

#include <filesystem>

#include "display_fixture.h"
#include "graphics/bitmap_assets.h"
#include "platform/winapi/gdi.h"
#include "support/allocation_watch.h"
#include "support/bmp_writer.h"
#include "support/scoped_folders.h"
#include "util/byte_order.h"

using BitmapAssetsTest = DisplayTest;

// 0x080808 keeps one top bit per channel: (1 << 11) | (2 << 5) | 1 = 0x0841 in 565 and (1 << 10) |
// (1 << 5) | 1 = 0x0421 in 555. 0x030303 truncates to 0 on every channel, the same as black.
// 0xFF0000 fills the red bits, giving 0xF800 or 0x7C00. Blue 0xF8 >> 3 = 31 gives 0x001F in both
// layouts.
TEST_F(BitmapAssetsTest, PicturesAreConvertedSoThatOnlyBlackBecomesZero) {
    for (auto layout : {PixelLayout::Rgb565, PixelLayout::Rgb555}) {
        StartDisplay(layout);
        const bool is565 = layout == PixelLayout::Rgb565;
        // Colours are 0xRRGGBB, and the column index x picks each pixel's colour.
        WriteBmp24("grp/colours.bmp", 6, 1, [](int x, int) {
            const std::uint32_t colours[] = {0x000000, 0x080808, 0x030303,
                                             0xFFFFFF, 0xFF0000, 0x0000F8};
            return colours[x];
        });
        IDirectDrawSurface* surface = LoadBitmapSurface("grp/colours.bmp");
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->width(), 6);
        EXPECT_EQ(surface->height(), 1);
        EXPECT_EQ(PixelAt(surface, 0, 0), 0);
        EXPECT_EQ(PixelAt(surface, 1, 0), is565 ? 0x0841 : 0x0421);
        EXPECT_EQ(PixelAt(surface, 2, 0), 0);  // too dark for 16 bits: transparent too
        EXPECT_EQ(PixelAt(surface, 3, 0), is565 ? 0xFFFF : 0x7FFF);
        EXPECT_EQ(PixelAt(surface, 4, 0), is565 ? 0xF800 : 0x7C00);
        EXPECT_EQ(PixelAt(surface, 5, 0), 0x001F);
        // A key range of 0 to 0 means only the pixel value 0 is transparent.
        DDSURFACEDESC desc{};
        surface->GetSurfaceDesc(&desc);
        EXPECT_EQ(desc.ddckCKSrcBlt.dwColorSpaceLowValue, 0u);
        EXPECT_EQ(desc.ddckCKSrcBlt.dwColorSpaceHighValue, 0u);
        // Keyed: black does not cover the frame, the rest does.
        FillSurface(FrameSurface, [](int, int) { return std::uint16_t{7}; });
        RECT all{0, 0, 6, 1};
        // Pixels keyed as transparent leave the frame's 7 showing.
        ASSERT_EQ(FrameSurface->BltFast(0, 0, surface, &all, DDBLTFAST_SRCCOLORKEY), DD_OK);
        EXPECT_EQ(PixelAt(FrameSurface, 0, 0), 7);
        EXPECT_EQ(PixelAt(FrameSurface, 2, 0), 7);
        EXPECT_EQ(PixelAt(FrameSurface, 1, 0), PixelAt(surface, 1, 0));
        surface->Release();
        // Restarts the fixture so the next layout begins from a fresh display.
        TearDown();
        SetUp();
    }
}

// EXPECT_EXIT runs the body in a child process, so the folder and working-directory changes stay
// there. Only one picture is removed each time. The exit must be code 1 with that file's name.
TEST_F(BitmapAssetsTest, AMissingPictureEndsTheProgramWithItsName) {
    const char* names[] = {"Backgnd", "Astbig", "AstMid", "AstSm",   "Player", "PlayerThrust",
                           "ExpBig",  "ExpSm",  "Shoot",  "MenuFrm", "MenuTxt"};
    for (const char* name : names) {
        const std::string file = std::string(name) + ".gfb";
        EXPECT_EXIT(
            {
                platform::SelectDisplayLayout(PixelLayout::Rgb565);
                folder = MakeAssetFolder();
                std::filesystem::remove(folder + "/grp/" + file);
                workingDirectory = std::make_unique<ScopedWorkingDirectory>(folder);
                InitDisplay();
            },
            testing::ExitedWithCode(1), "Error!!!: Bitmap " + file + " did not load")
            << name;
    }
}

TEST_F(BitmapAssetsTest, ADamagedPictureIsRefusedLikeAMissingOne) {
    EXPECT_EXIT(
        {
            folder = MakeAssetFolder();
            std::filesystem::resize_file(folder + "/grp/ExpSm.gfb", 60);
            workingDirectory = std::make_unique<ScopedWorkingDirectory>(folder);
            InitDisplay();
        },
        testing::ExitedWithCode(1), "Error!!!: Bitmap ExpSm.gfb did not load");
}

// A 4 x 4 picture whose header claims 4000 x 4000 pixels (64 MB of them).
void WriteOverclaimingPicture(const std::string& path) {
    // Offsets 18 and 22 hold the little-endian width and height fields of a BMP's info header. The
    // pixel data stays 4 x 4.
    WriteBmp24(path, 4, 4, [](int, int) { return 0x808080u; });
    std::vector<std::uint8_t> file = ReadFileBytes(path);
    util::StoreLe32(file.data() + 18, 4000);  // width
    util::StoreLe32(file.data() + 22, 4000);  // height
    WriteFileBytes(path, file);
}

// 8 << 20 is 8 MiB, well below the 64 MB the header claims. The expected outcome is the ordinary
// load-failure exit.
TEST_F(BitmapAssetsTest, APictureClaimingFarMoreThanItsFileIsRefusedBeforeItsPixelsAreMade) {
    EXPECT_EXIT(
        {
            folder = MakeAssetFolder();
            WriteOverclaimingPicture(folder + "/grp/ExpSm.gfb");
            workingDirectory = std::make_unique<ScopedWorkingDirectory>(folder);
            allocation_watch::SetLimit(8 << 20);
            InitDisplay();
        },
        testing::ExitedWithCode(1), "Error!!!: Bitmap ExpSm.gfb did not load");
}

// Per the restore test's comment below, the count is how many following calls of that operation
// return the given result. A colour-key failure has its own text; the other two name Backgnd.gfb.
TEST_F(BitmapAssetsTest, PlatformRefusalsWhileLoading) {
    struct Case {
        const char* operation;
        const char* expected;
    };
    const Case cases[] = {
        {"CreateCompatibleDC", "Error!!!: Bitmap Backgnd.gfb did not load"},
        {"IDirectDrawSurface::SetColorKey", "DDraw ColorKey Set Failure"},
        {"LoadImageA", "Error!!!: Bitmap Backgnd.gfb did not load"},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                platform::InjectFault(c.operation, 1, DDERR_GENERIC);
                StartDisplay();
            },
            testing::ExitedWithCode(1), c.expected);
    }
}

// With one device-context failure, the test expects a blank background while sprite 0 still gets
// drawn pixels and loading goes on.
TEST_F(BitmapAssetsTest, NoDeviceContextLeavesThePictureBlankAndLoadingGoesOn) {
    platform::InjectFault("IDirectDrawSurface::GetDC", 1, DDERR_GENERIC);
    StartDisplay();
    EXPECT_EQ(PixelAt(BackgroundSurface, 100, 100), 0);
    EXPECT_NE(PixelAt(GetSpriteSurface(0), 9, 0), 0);
}

// After every surface is lost, the test expects the background to be a new surface, reloaded from
// its file. The sprite surfaces keep their identity and pixels. Counting 11 pictures, 3 surfaces
// in the primary chain and 1 frame gives 15 live surfaces.
TEST_F(BitmapAssetsTest, RestoreLoadsTheBackgroundAgainAndKeepsTheSprites) {
    StartDisplay();
    IDirectDrawSurface* oldBackground = BackgroundSurface;
    IDirectDrawSurface* sprite = GetSpriteSurface(4);
    const std::uint16_t spritePixel = PixelAt(sprite, 9, 3);
    ASSERT_NE(spritePixel, 0);
    // At gives a writable pixel, so the scribble lands on the old background.
    oldBackground->At(0, 0) = 0;  // a scribble that the reload must undo
    platform::LoseAllSurfaces();
    EXPECT_EQ(RestoreSurfaces(), DD_OK);
    EXPECT_NE(BackgroundSurface, oldBackground);
    EXPECT_FALSE(BackgroundSurface->lost());
    EXPECT_EQ(PixelAt(BackgroundSurface, 0, 0), Packed(BackgroundColour(0, 0)));
    EXPECT_EQ(GetSpriteSurface(4), sprite);
    EXPECT_FALSE(sprite->lost());
    EXPECT_EQ(PixelAt(sprite, 9, 3), spritePixel);
    // The replaced background was released, not leaked: 11 pictures, primary chain, frame.
    EXPECT_EQ(platform::LiveSurfaceCount(), 11 + 3 + 1);
}

// With the file gone, the old background surface is kept restored, and RestoreSurfaces still
// reports DD_OK.
TEST_F(BitmapAssetsTest, ABackgroundThatCannotBeReadAgainKeepsItsRestoredSurface) {
    StartDisplay();
    IDirectDrawSurface* oldBackground = BackgroundSurface;
    std::filesystem::remove("grp/Backgnd.gfb");
    platform::LoseAllSurfaces();
    EXPECT_EQ(RestoreSurfaces(), DD_OK);
    EXPECT_EQ(BackgroundSurface, oldBackground);
    EXPECT_FALSE(BackgroundSurface->lost());
}

TEST_F(BitmapAssetsTest, ASpriteThatCannotBeRestoredIsFatal) {
    StartDisplay();
    EXPECT_EXIT(
        {
            // Primary, frame and background restore; the first sprite surface does not.
            platform::InjectFault("IDirectDrawSurface::Restore", 3, DD_OK);
            platform::InjectFault("IDirectDrawSurface::Restore", 1, DDERR_GENERIC);
            RestoreSurfaces();
        },
        testing::ExitedWithCode(1),
        "There is an undefined error condition.: DDraw Surface Restoration Failure");
}

// Runs against the game's own pictures. Each of the 10 sprite surfaces must cover the frame grid
// its sheet addresses, and the background must cover 640 x 480.
TEST_F(BitmapAssetsTest, TheGamesOwnPicturesLoadAtTheSizesTheSheetsNeed) {
    ScopedWorkingDirectory inRunFolder(RunDir());
    InitDisplay();
    // Sprite surface index: the frame grid each sheet addresses (width x height).
    const std::pair<int, int> grids[10] = {{630, 445}, {600, 171}, {630, 56},  {4, 4},
                                           {600, 150}, {600, 150}, {600, 774}, {640, 140},
                                           {212, 252}, {612, 130}};
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(GetSpriteSurface(i), nullptr) << i;
        EXPECT_GE(GetSpriteSurface(i)->width(), grids[i].first) << i;
        EXPECT_GE(GetSpriteSurface(i)->height(), grids[i].second) << i;
    }
    EXPECT_GE(BackgroundSurface->width(), 640);
    EXPECT_GE(BackgroundSurface->height(), 480);
    // Sprites have transparent black around the pictures and drawn pixels inside them.
    int transparent = 0;
    int drawn = 0;
    for (int y = 0; y < 89; ++y) {
        for (int x = 0; x < 90; ++x)
            (PixelAt(GetSpriteSurface(0), x, y) == 0 ? transparent : drawn)++;
    }
    EXPECT_GT(transparent, 0);
    // 90 * 89 / 4 is 2002 in integer arithmetic, so more than a quarter of the 90 x 89 corner must
    // be drawn.
    EXPECT_GT(drawn, 90 * 89 / 4);
}
