// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The menu's own drawing on the visible surface: sprites and text land on the primary surface
// (not on the frame being composed), and a refused device context draws nothing.
#include <gtest/gtest.h>

#include "graphics/display.h"
#include "graphics/sprite_sheets.h"
#include "menu/direct_drawing.h"
#include "platform/fault_injection.h"
#include "support/menu_fixture.h"
#include "support/menu_pictures.h"

namespace {

using DirectDrawingTest = MenuTest;

TEST_F(DirectDrawingTest, TextGoesOnTheVisibleSurfaceOnly) {
    const std::uint16_t frameBefore = FrameSurface->At(100, 50);
    EXPECT_EQ(DrawTextDirect(100, 50, "Menu", 0x0000FF), 0);
    EXPECT_EQ(ScreenText(100, 50, 6, 0x0000FF), "Menu");
    EXPECT_EQ(FrameSurface->At(100, 50), frameBefore);
}

TEST_F(DirectDrawingTest, ARefusedDeviceContextIsAnsweredAndDrawsNothing) {
    platform::InjectFault("IDirectDrawSurface::GetDC", 1, DDERR_DCALREADYCREATED);
    EXPECT_EQ(DrawTextDirect(100, 50, "Menu", 0x0000FF), DDERR_DCALREADYCREATED);
    EXPECT_EQ(ScreenText(100, 50, 6, 0x0000FF), "");
}

TEST_F(DirectDrawingTest, SpritesGoOnTheVisibleSurfaceAtTheirPlace) {
    SpriteInstance* caption = MakeSpriteInstance(9);
    ASSERT_NE(caption, nullptr);
    caption->currentFrame = 7;
    caption->x = 20;
    caption->y = 30;
    const std::uint16_t frameBefore = FrameSurface->At(25, 35);
    DrawSpriteDirect(*caption);
    EXPECT_EQ(CaptionFrameAt(20, 30), 7);
    EXPECT_EQ(CaptionFrameAt(20 + 152, 30 + 25), 7);
    EXPECT_EQ(CaptionFrameAt(20 + 153, 30), -1);
    EXPECT_EQ(FrameSurface->At(25, 35), frameBefore);

    // A surface lost during the blit is restored, and this sprite is missing until redrawn.
    caption->x = 300;
    platform::InjectFault("IDirectDrawSurface::BltFast", 1, DDERR_SURFACELOST);
    DrawSpriteDirect(*caption);
    EXPECT_EQ(CaptionFrameAt(310, 40), -1);
    DrawSpriteDirect(*caption);
    EXPECT_EQ(CaptionFrameAt(310, 40), 7);
    ReleaseSpriteInstance(caption);
}

TEST_F(DirectDrawingTest, WaitVerticalBlankWaitsForOneRetrace) {
    const int before = Host().retraceWaits;
    WaitVerticalBlank();
    EXPECT_EQ(Host().retraceWaits, before + 1);
    // Its result is not looked at: a refused wait simply returns.
    platform::InjectFault("IDirectDraw2::WaitForVerticalBlank", 1, DDERR_GENERIC);
    WaitVerticalBlank();
    EXPECT_EQ(Host().retraceWaits, before + 1);
}

}  // namespace
