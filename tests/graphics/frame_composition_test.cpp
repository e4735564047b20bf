// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Composing and showing frames: the whole-frame copies, the flip and its retries, the lock and
// its recovery, the fade and the pause darkening in both pixel layouts.
#include <gtest/gtest.h>

#include "display_fixture.h"
#include "graphics/bitmap_assets.h"
#include "graphics/screen_text.h"
#include "platform/winapi/gdi.h"

namespace {

// Packs the 5-6-5 fields with no range check. For example, Rgb565(30, 62, 30) is 0xF000 | 0x7C0 |
// 0x1E = 0xF7DE.
constexpr std::uint16_t Rgb565(int r, int g, int b) {
    return static_cast<std::uint16_t>((r << 11) | (g << 5) | b);
}
// Packs the 5-5-5 fields with the top bit clear. For example, Rgb555(15, 15, 15) is 0x3C00 | 0x1E0
// | 0xF = 0x3DEF.
constexpr std::uint16_t Rgb555(int r, int g, int b) {
    return static_cast<std::uint16_t>((r << 10) | (g << 5) | b);
}

// Scans the half-open rectangle [x0, x1) x [y0, y1) of a row-major frame 640 pixels wide. It
// returns on the first match, so a true result proves the colour appears in the rectangle but not
// where.
bool RegionHasColour(const std::vector<std::uint16_t>& frame, int x0, int y0, int x1, int y1,
                     std::uint16_t colour) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (frame[static_cast<std::size_t>(y) * 640 + x] == colour) return true;
        }
    }
    return false;
}

}  // namespace

using FrameCompositionTest = DisplayTest;

TEST_F(FrameCompositionTest, DrawFrameShowsTheBackgroundAndTheThreeGreenLines) {
    StartDisplay();
    SetScoreText(250);
    DrawFrame();
    ASSERT_EQ(Host().framesPresented, 1);
    const auto& frame = Host().lastFrame;
    const std::uint16_t green = Packed(0x00FF00);
    // Far from any text, every pixel is the background's, row and column exactly in place.
    for (int y = 40; y < 480; y += 37) {
        for (int x = 0; x < 640; x += 13) {
            ASSERT_EQ(frame[static_cast<std::size_t>(y) * 640 + x], Packed(BackgroundColour(x, y)))
                << x << "," << y;
        }
    }
    // The text lines sit at rows 0 and 15 on the left and at row 0 from x = 515. The middle of the
    // top band must hold no green at all.
    EXPECT_TRUE(RegionHasColour(frame, 0, 0, 60, 15, green));     // frame rate
    EXPECT_TRUE(RegionHasColour(frame, 0, 15, 60, 30, green));    // pixel layout
    EXPECT_TRUE(RegionHasColour(frame, 515, 0, 640, 15, green));  // score
    EXPECT_FALSE(RegionHasColour(frame, 200, 0, 500, 30, green));
    // One DrawFrame waits for the retrace exactly once.
    EXPECT_EQ(Host().retraceWaits, 1);
}

TEST_F(FrameCompositionTest, FlipRetriesWhileStillDrawingAndPassesOtherResultsBack) {
    StartDisplay();
    // The first three Flip calls report DDERR_WASSTILLDRAWING. FlipFrame keeps trying until the
    // fourth call succeeds, and one frame is presented.
    platform::InjectFault("IDirectDrawSurface::Flip", 3, DDERR_WASSTILLDRAWING);
    EXPECT_EQ(FlipFrame(), DD_OK);
    EXPECT_EQ(Host().framesPresented, 1);

    // Any other failure is handed back after a single try, and nothing is presented.
    platform::InjectFault("IDirectDrawSurface::Flip", 1, DDERR_GENERIC);
    EXPECT_EQ(FlipFrame(), DDERR_GENERIC);
    EXPECT_EQ(Host().framesPresented, 1);

    // A lost chain is restored (the background is loaded again) and the frame is not shown.
    IDirectDrawSurface* oldBackground = BackgroundSurface;
    platform::LoseAllSurfaces();
    EXPECT_EQ(FlipFrame(), DD_OK);
    EXPECT_EQ(Host().framesPresented, 1);
    // A new background pointer shows that the restore created the background again and did not
    // reuse the old surface.
    EXPECT_NE(BackgroundSurface, oldBackground);
    EXPECT_FALSE(PrimarySurface->lost());
    EXPECT_FALSE(FrameSurface->lost());
    // Once recovery is done, the next flip presents normally and the count reaches 2.
    EXPECT_EQ(FlipFrame(), DD_OK);
    EXPECT_EQ(Host().framesPresented, 2);

    platform::LoseAllSurfaces();
    // When the restore itself fails, its code is returned from FlipFrame.
    platform::InjectFault("IDirectDrawSurface::Restore", 1, DDERR_GENERIC);
    EXPECT_EQ(FlipFrame(), DDERR_GENERIC);
}

TEST_F(FrameCompositionTest, LockRecoversOnceFromALostSurface) {
    StartDisplay();
    // Only the first Lock reports the surface lost. LockWhole restores and locks again, and the
    // pitch in bytes is twice the pitch in pixels because each pixel is 16 bits.
    platform::InjectFault("IDirectDrawSurface::Lock", 1, DDERR_SURFACELOST);
    DDSURFACEDESC& desc = LockWhole(FrameSurface);
    EXPECT_EQ(desc.lpSurface, FrameSurface->pixels());
    EXPECT_EQ(desc.lPitch, FrameSurface->pitchPixels() * 2);
    // LockWhole leaves the surface locked, so the caller must unlock it.
    FrameSurface->Unlock(nullptr);

    // A background lost while the frame is composed is restored, read again, and drawn.
    platform::LoseAllSurfaces();
    DrawFrame();
    EXPECT_EQ(Host().lastFrame[100 * 640 + 100], Packed(BackgroundColour(100, 100)));
}

TEST_F(FrameCompositionTest, LockFailuresAreFatal) {
    struct Case {
        HRESULT first, restore, second;
        const char* expected;
    };
    // The three fatal paths are: a lost surface whose second lock fails, a lost surface whose
    // restore fails, and an error other than a lost surface, which ends the program without any
    // restore.
    const Case cases[] = {
        {DDERR_SURFACELOST, DD_OK, DDERR_GENERIC,
         "There is an undefined error condition.: DD_LOCK failed"},
        {DDERR_SURFACELOST, DDERR_OUTOFMEMORY, DD_OK,
         "DirectDraw does not have enough memory to perform the operation.: DD_LOCK failed"},
        {DDERR_INVALIDPARAMS, DD_OK, DD_OK, ": DD_LOCK failed"},
    };
    // The display is started once in the parent. Each case's faults exist only inside its
    // death-test child.
    StartDisplay();
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                platform::InjectFault("IDirectDrawSurface::Lock", 1, c.first);
                if (c.restore != DD_OK) {
                    platform::InjectFault("IDirectDrawSurface::Restore", 1, c.restore);
                }
                if (c.second != DD_OK) {
                    platform::InjectFault("IDirectDrawSurface::Lock", 1, c.second);
                }
                LockWhole(FrameSurface);
            },
            testing::ExitedWithCode(1), c.expected);
    }
}

TEST_F(FrameCompositionTest, FadeScalesEveryChannelWithoutTouchingTheFrame) {
    struct Case {
        PixelLayout layout;
        std::uint16_t pixel;
        int level;
        std::uint16_t expected;
    };
    const auto k565 = PixelLayout::Rgb565;
    const auto k555 = PixelLayout::Rgb555;
    // The expectations match each channel scaled by level / 256 and truncated. At 255, 31 becomes
    // 30 and 63 becomes 62. At 100, they become 12 and 24. At 200, 3 becomes 2.
    const Case cases[] = {
        {k565, 0xFFFF, 255, Rgb565(30, 62, 30)},
        {k565, 0xFFFF, 100, Rgb565(12, 24, 12)},
        {k565, 0xFFFF, 0, 0},
        {k565, Rgb565(31, 0, 16), 128, Rgb565(15, 0, 8)},
        {k555, 0x7FFF, 255, Rgb555(30, 30, 30)},
        {k555, 0x7FFF, 128, Rgb555(15, 15, 15)},
        {k555, Rgb555(0, 31, 3), 200, Rgb555(0, 24, 2)},
    };
    for (const Case& c : cases) {
        StartDisplay(c.layout);
        // Neighbouring pixels differ, so two pixels sharing a word must not bleed into each other.
        FillSurface(FrameSurface, [&](int x, int) { return x % 2 == 0 ? c.pixel : 0; });
        // The faded copy goes to the presented frame, and FrameSurface keeps the original pixels.
        FadePresent(c.level);
        ASSERT_EQ(Host().framesPresented, 1);
        for (int y : {0, 240, 479}) {
            EXPECT_EQ(Host().lastFrame[y * 640 + 0], c.expected) << c.level;
            // The odd columns are zero and must stay zero, so a scaled neighbour sharing a 32-bit
            // word leaks nothing into them.
            EXPECT_EQ(Host().lastFrame[y * 640 + 1], 0) << c.level;
            EXPECT_EQ(Host().lastFrame[y * 640 + 638], c.expected) << c.level;
        }
        EXPECT_EQ(PixelAt(FrameSurface, 0, 0), c.pixel);
        TearDown();
        SetUp();
    }
}

TEST_F(FrameCompositionTest, FadeAboveFullBrightnessOrOnAnUnknownLayoutWritesNothing) {
    StartDisplay();
    FillSurface(FrameSurface, [](int, int) { return 0xFFFF; });
    // A level of 256 makes FadePresent return without presenting anything.
    FadePresent(256);
    EXPECT_EQ(Host().framesPresented, 0);

    DDPIXELFORMAT format{};
    format.dwRGBBitCount = 32;
    platform::OverrideReportedPixelFormat(format);
    // A 32-bit report sets the format code to 32, which is a layout FadePresent does not scale.
    PixelFormatCode = DetectPixelFormat();
    FadePresent(128);
    // The back buffer that came up was never written: it is still black.
    EXPECT_EQ(Host().framesPresented, 1);
    EXPECT_EQ(Host().lastFrame[1000], 0);
}

TEST_F(FrameCompositionTest, PauseHalvesEveryChannelAndWritesThePauseText) {
    struct Case {
        PixelLayout layout;
        std::uint16_t pixel;
        std::uint16_t expected;
    };
    // Halving truncates each field: 31 becomes 15, 63 becomes 31, and a field of 1 becomes 0.
    const Case cases[] = {
        {PixelLayout::Rgb565, 0xFFFF, Rgb565(15, 31, 15)},
        {PixelLayout::Rgb565, 0xF800, Rgb565(15, 0, 0)},
        {PixelLayout::Rgb565, Rgb565(1, 1, 1), 0},
        {PixelLayout::Rgb555, 0x7FFF, Rgb555(15, 15, 15)},
        {PixelLayout::Rgb555, Rgb555(0, 31, 0), Rgb555(0, 15, 0)},
    };
    for (const Case& c : cases) {
        StartDisplay(c.layout);
        // Odd columns hold the case's pixel and even columns hold white. Column 101 therefore
        // checks the case, and column 100 checks halved white.
        FillSurface(FrameSurface, [&](int x, int) { return x % 2 == 1 ? c.pixel : 0xFFFF; });
        const std::uint16_t halfWhite =
            c.layout == PixelLayout::Rgb565 ? Rgb565(15, 31, 15) : Rgb555(15, 15, 15);
        ShowPauseScreen();
        ASSERT_EQ(Host().framesPresented, 1);
        const auto& frame = Host().lastFrame;
        EXPECT_EQ(frame[100 * 640 + 101], c.expected);
        EXPECT_EQ(frame[100 * 640 + 100], halfWhite);
        EXPECT_EQ(frame[479 * 640 + 639], c.expected);
        // The pause text is expected in the band from x 295 to 385 and y 234 to 249.
        EXPECT_TRUE(RegionHasColour(frame, 295, 234, 385, 249, Packed(0x00FF00)));
        // The darkened picture stays on the frame surface.
        EXPECT_EQ(PixelAt(FrameSurface, 101, 100), c.expected);
        TearDown();
        SetUp();
    }
}

TEST_F(FrameCompositionTest, PauseOnAnUnknownLayoutShowsTheFrameUndarkened) {
    StartDisplay();
    // A format code of 0 skips the darkening, but the pause text is still drawn and the frame is
    // still shown.
    PixelFormatCode = 0;
    FillSurface(FrameSurface, [](int, int) { return 0xFFFF; });
    ShowPauseScreen();
    EXPECT_EQ(Host().lastFrame[10 * 640 + 10], 0xFFFF);
    EXPECT_TRUE(RegionHasColour(Host().lastFrame, 295, 234, 385, 249, Packed(0x00FF00)));
}
