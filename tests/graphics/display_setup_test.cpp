// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Bringing the display up and down: the flip chain, the frame surface, the pixel layout, and
// the fatal message of each step that can fail.
#include <gtest/gtest.h>

#include "display_fixture.h"
#include "graphics/bitmap_assets.h"
#include "platform/winapi/gdi.h"

using DisplaySetupTest = DisplayTest;

// Each layout is paired with the format code the display must report: 16 for Rgb565 and 15 for
// Rgb555.
TEST_F(DisplaySetupTest, BuildsTheChainTheFrameSurfaceAndTheLayoutInBothModes) {
    for (auto [layout, code] :
         {std::pair{PixelLayout::Rgb565, 16}, std::pair{PixelLayout::Rgb555, 15}}) {
        StartDisplay(layout);
        ASSERT_NE(PrimarySurface, nullptr);
        ASSERT_NE(BackBuffer, nullptr);
        ASSERT_NE(FrameSurface, nullptr);
        ASSERT_NE(BackgroundSurface, nullptr);
        EXPECT_EQ(PixelFormatCode, code);
        EXPECT_NE(FrameSurface->caps() & DDSCAPS_SYSTEMMEMORY, 0u);
        EXPECT_EQ(FrameSurface->width(), 640);
        EXPECT_EQ(FrameSurface->height(), 480);
        // The frame's rows are further apart than a row is long.
        EXPECT_GT(FrameSurface->pitchPixels(), 640);
        // Indices 0 to 9 are checked, one for each sprite picture in the standard folder.
        for (int i = 0; i < 10; ++i) EXPECT_NE(GetSpriteSurface(i), nullptr) << i;
        ShutdownDisplay();
        EXPECT_EQ(PrimarySurface, nullptr);
        EXPECT_EQ(BackBuffer, nullptr);
        EXPECT_EQ(FrameSurface, nullptr);
        EXPECT_EQ(BackgroundSurface, nullptr);
        EXPECT_EQ(GetSpriteSurface(0), nullptr);
        // Both counts at zero show that shutdown released every surface and GDI object that
        // start-up created.
        EXPECT_EQ(platform::LiveSurfaceCount(), 0);
        EXPECT_EQ(platform::LiveGdiObjectCount(), 0);
        // TearDown followed by SetUp ends this pass completely, removing its folder and restoring
        // the default layout, so the second layout starts fresh.
        TearDown();
        SetUp();
    }
}

TEST_F(DisplaySetupTest, ShutdownWithoutStartOrTwiceDoesNothing) {
    // ShutdownDisplay is called once before any start and twice after one start. No surface and no
    // DirectDraw object may remain.
    ShutdownDisplay();
    EXPECT_EQ(platform::LiveSurfaceCount(), 0);
    StartDisplay();
    ShutdownDisplay();
    ShutdownDisplay();
    EXPECT_EQ(platform::LiveSurfaceCount(), 0);
    EXPECT_EQ(GetDirectDraw(), nullptr);
}

TEST_F(DisplaySetupTest, PixelFormatComesFromTheBackBufferMasks) {
    StartDisplay();
    struct Case {
        DWORD bits, red, green, blue;
        int expected;
    };
    // The two 16-bit mask sets choose between 15 and 16. The Rgb555 masks give 15 even with red
    // and blue swapped, while all-zero masks give 16. The 24- and 32-bit depths are reported as
    // they are, and depths of 8 or 15 give 0.
    const Case cases[] = {
        {16, 0x7C00, 0x03E0, 0x001F, 15},
        {16, 0xF800, 0x07E0, 0x001F, 16},
        {16, 0x001F, 0x03E0, 0x7C00, 15},
        {16, 0, 0, 0, 16},
        {24, 0xFF0000, 0xFF00, 0xFF, 24},
        {32, 0xFF0000, 0xFF00, 0xFF, 32},
        {8, 0, 0, 0, 0},
        {15, 0x7C00, 0x03E0, 0x001F, 0},
    };
    for (const Case& c : cases) {
        DDPIXELFORMAT format{};
        format.dwRGBBitCount = c.bits;
        format.dwRBitMask = c.red;
        format.dwGBitMask = c.green;
        format.dwBBitMask = c.blue;
        // The back buffer now reports these masks, so DetectPixelFormat reads them instead of the
        // host's own format.
        platform::OverrideReportedPixelFormat(format);
        EXPECT_EQ(DetectPixelFormat(), c.expected) << c.bits << " " << std::hex << c.red;
    }
}

TEST_F(DisplaySetupTest, EachFailingStepEndsTheProgramWithItsContext) {
    struct Case {
        const char* operation;
        HRESULT code;
        const char* expected;
    };
    // Each step fails on its first call with the given code, and the process must exit with the
    // code's description, ": " and the context of that step. Some patterns hold only ": context",
    // because EXPECT_EXIT searches stderr for the pattern anywhere.
    const Case cases[] = {
        {"DirectDrawCreate", DDERR_GENERIC,
         "There is an undefined error condition.: Direct Draw Object Failure"},
        {"IDirectDraw2::SetCooperativeLevel", ResultCode(0x88760245u),
         "An attempt was made to set the cooperative level when it was already set to "
         "exclusive.: Cooperation Level Failure"},
        {"IDirectDraw2::QueryInterface", DDERR_GENERIC, ": Query Interface failed"},
        {"IDirectDraw2::SetDisplayMode", DDERR_INVALIDMODE,
         "DirectDraw does not support the requested mode.: Display Mode Error"},
        {"IDirectDraw2::CreateSurface", DDERR_OUTOFMEMORY,
         "DirectDraw does not have enough memory to perform the operation.: Primary Surface "
         "Failure"},
        {"IDirectDrawSurface::GetAttachedSurface", DDERR_GENERIC, ": Primary Surface Failure"},
    };
    for (const Case& c : cases) {
        // Each case runs in its own death-test child, so an injected fault and a started display
        // never carry into the next case.
        EXPECT_EXIT(
            {
                platform::InjectFault(c.operation, 1, c.code);
                StartDisplay();
            },
            testing::ExitedWithCode(1), c.expected)
            << c.operation;
    }
}

TEST_F(DisplaySetupTest, AnOffscreenSurfaceThatCannotBeMadeIsFatal) {
    StartDisplay();
    // With 1 as the first argument the surface is made without DDSCAPS_SYSTEMMEMORY. The caller
    // owns it and releases it.
    IDirectDrawSurface* video = CreateOffscreenSurface(1, 32, 16);
    EXPECT_EQ(video->caps() & DDSCAPS_SYSTEMMEMORY, 0u);
    EXPECT_EQ(video->width(), 32);
    video->Release();
    // When surface creation fails, CreateOffscreenSurface exits instead of returning null.
    EXPECT_EXIT(
        {
            platform::InjectFault("IDirectDraw2::CreateSurface", 1, DDERR_OUTOFMEMORY);
            CreateOffscreenSurface(0, 640, 480);
        },
        testing::ExitedWithCode(1), "DDraw Surface Creation Failure");
}
