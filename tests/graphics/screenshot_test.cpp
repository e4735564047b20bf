// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The screenshot file: its headers, its bottom-up rows of blue, green, red bytes, the widening
// of each layout, and the failure texts.
#include <gtest/gtest.h>

#include <filesystem>

#include "display_fixture.h"
#include "graphics/screen_text.h"
#include "graphics/screenshot.h"
#include "platform/engine/bmp_reader.h"
#include "support/scoped_folders.h"
#include "util/byte_order.h"

namespace {

using ScreenshotTest = DisplayTest;

}  // namespace

TEST_F(ScreenshotTest, HeadersAndTheWideningOfEachLayout) {
    struct Case {
        PixelLayout layout;
        std::uint16_t pixel;
        std::uint8_t blue, green, red;
    };
    // Widening multiplies each 5-bit field by 8 and the 6-bit green field by 4. So 31 gives 248
    // and 63 gives 252, and 0xFFFF in Rgb565 becomes 248, 252, 248.
    const Case cases[] = {
        {PixelLayout::Rgb565, 0xFFFF, 248, 252, 248}, {PixelLayout::Rgb565, 0xF800, 0, 0, 248},
        {PixelLayout::Rgb565, 0x07E0, 0, 252, 0},     {PixelLayout::Rgb555, 0x7FFF, 248, 248, 248},
        {PixelLayout::Rgb555, 0x7C00, 0, 0, 248},
    };
    for (const Case& c : cases) {
        StartDisplay(c.layout);
        // Top-left marked apart from the rest, so the row order shows.
        FillSurface(FrameSurface, [&](int x, int y) {
            // 0x001F is full blue in both layouts, so the top-left pixel widens to blue 248 with
            // zero green and red.
            return x == 0 && y == 0 ? std::uint16_t{0x001F} : c.pixel;
        });
        SaveScreenshot();
        const auto file = ReadFileBytes("ScrShot.bmp");
        // The file holds 54 header bytes plus 3 bytes per pixel. A 640-pixel row is 1920 bytes,
        // already a multiple of 4, so no row padding is added.
        ASSERT_EQ(file.size(), 3u * 640 * 480 + 54);
        const std::uint8_t header[] = {'B', 'M'};
        EXPECT_EQ(file[0], header[0]);
        EXPECT_EQ(file[1], header[1]);
        // Offset 2 holds the total file size, 10 the pixel data offset of 54, and 14 the 40-byte
        // info header. Offset 26 holds 1 plane and 28 holds 24 bits, and both resolutions are
        // 10000.
        EXPECT_EQ(util::ReadLe32(file.data() + 2), 3u * 640 * 480 + 54);
        EXPECT_EQ(util::ReadLe32(file.data() + 6), 0u);
        EXPECT_EQ(util::ReadLe32(file.data() + 10), 54u);
        EXPECT_EQ(util::ReadLe32(file.data() + 14), 40u);
        EXPECT_EQ(util::ReadLe32(file.data() + 18), 640u);
        EXPECT_EQ(util::ReadLe32(file.data() + 22), 480u);
        EXPECT_EQ(util::ReadLe16(file.data() + 26), 1);
        EXPECT_EQ(util::ReadLe16(file.data() + 28), 24);
        EXPECT_EQ(util::ReadLe32(file.data() + 30), 0u);
        EXPECT_EQ(util::ReadLe32(file.data() + 34), 0u);
        EXPECT_EQ(util::ReadLe32(file.data() + 38), 10000u);
        EXPECT_EQ(util::ReadLe32(file.data() + 42), 10000u);
        EXPECT_EQ(util::ReadLe32(file.data() + 46), 0u);
        EXPECT_EQ(util::ReadLe32(file.data() + 50), 0u);
        // The first pixel bytes are the bottom-left screen pixel.
        EXPECT_EQ(file[54], c.blue);
        EXPECT_EQ(file[55], c.green);
        EXPECT_EQ(file[56], c.red);
        // The top-left screen pixel opens the last row.
        const std::size_t lastRow = 54 + 3u * 640 * 479;
        EXPECT_EQ(file[lastRow], 248);
        EXPECT_EQ(file[lastRow + 1], 0);
        EXPECT_EQ(file[lastRow + 2], 0);
        TearDown();
        SetUp();
    }
}

TEST_F(ScreenshotTest, OtherLayoutsGiveTheHeadersOnlyAndASecondShotReplacesTheFirst) {
    StartDisplay();
    SaveScreenshot();
    ASSERT_EQ(std::filesystem::file_size("ScrShot.bmp"), 3u * 640 * 480 + 54);
    // Format code 24 makes SaveScreenshot write only the 54 header bytes. Their size field still
    // declares a full image, and the smaller file shows the second shot replaced the first.
    PixelFormatCode = 24;
    SaveScreenshot();
    const auto file = ReadFileBytes("ScrShot.bmp");
    ASSERT_EQ(file.size(), 54u);
    EXPECT_EQ(util::ReadLe32(file.data() + 2), 3u * 640 * 480 + 54);
}

TEST_F(ScreenshotTest, AComposedFrameReadsBackAsShown) {
    StartDisplay();
    SetScoreText(4321);
    DrawFrame();
    SaveScreenshot();
    const auto image = platform::ReadBmpFile("ScrShot.bmp");
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, 640);
    ASSERT_EQ(image->height, 480);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const std::uint32_t rgb = image->pixels[static_cast<std::size_t>(y) * 640 + x];
            const std::uint16_t shown = Host().lastFrame[static_cast<std::size_t>(y) * 640 + x];
            // Each shown Rgb565 pixel is widened the same way, so the file must equal the
            // presented frame exactly, text lines included.
            const std::uint32_t expected = (((shown >> 11) & 31u) * 8 << 16) |
                                           (((shown >> 5) & 63u) * 4 << 8) | ((shown & 31u) * 8);
            ASSERT_EQ(rgb, expected) << x << "," << y;
        }
    }
}

TEST_F(ScreenshotTest, FailuresEndTheProgram) {
    StartDisplay();
    // The open fails because the folder does not exist, and the message names Screenshot.bmp
    // whatever path was passed.
    EXPECT_EXIT(SaveSurfaceBitmap(FrameSurface, "no-such-folder/ScrShot.bmp"),
                testing::ExitedWithCode(1),
                "Could not open output file for Bitmap: Screenshot.bmp!: ERROR");
    // /dev/full opens but refuses writes, which reaches the separate message for a failed save.
    EXPECT_EXIT(SaveSurfaceBitmap(FrameSurface, "/dev/full"), testing::ExitedWithCode(1),
                "Error!!!: Bitmap did not Save");
    // A failure to read the surface description or to lock the surface also ends the program, each
    // with its own message.
    EXPECT_EXIT(
        {
            platform::InjectFault("IDirectDrawSurface::GetSurfaceDesc", 1, DDERR_GENERIC);
            SaveScreenshot();
        },
        testing::ExitedWithCode(1), "Save Bitmap. Get surface desc.");
    EXPECT_EXIT(
        {
            platform::InjectFault("IDirectDrawSurface::Lock", 1, DDERR_GENERIC);
            SaveScreenshot();
        },
        testing::ExitedWithCode(1), "DD_LOCK failed");
}
