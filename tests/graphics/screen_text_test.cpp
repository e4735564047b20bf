// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The text lines: the score format, the frame-rate arithmetic, the layout line, the font and
// the transparent background.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "display_fixture.h"
#include "graphics/screen_text.h"
#include "platform/engine/bitmap_font.h"

namespace {

constexpr std::uint16_t kPaper = 0x1234;

using ScreenTextTest = DisplayTest;

// The pixels of a 120 x 15 band of the frame surface starting at (x, y).
std::vector<std::uint16_t> Band(int x, int y) {
    std::vector<std::uint16_t> band;
    for (int row = y; row < y + 15; ++row) {
        for (int column = x; column < x + 120; ++column) {
            band.push_back(PixelAt(FrameSurface, column, row));
        }
    }
    return band;
}

void ClearFrame() {
    FillSurface(FrameSurface, [](int, int) { return kPaper; });
}

// Moves the clock far past anything earlier and lets the counter settle there.
void SettleFrameCounter(host::TestHost& host) {
    static std::uint32_t base = 0x10000000;
    base += 0x01000000;
    host.SetTime(base);
    DrawFrameCounter();
}

}  // namespace

TEST(ScoreTextTest, SixDigitsAtLeastWithTheSign) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "Player1: 000000"},
        {250, "Player1: 000250"},
        {-5, "Player1: -000005"},
        {1234567, "Player1: 1234567"},
        {INT_MIN, "Player1: -2147483648"},
        {INT_MAX, "Player1: 2147483647"},
    };
    for (auto [score, expected] : cases) {
        SetScoreText(score);
        EXPECT_STREQ(ScoreText(), expected);
    }
}

TEST_F(ScreenTextTest, FrameRateIsCountedOverMoreThanASecond) {
    StartDisplay();
    SettleFrameCounter(Host());
    const std::uint32_t start = Host().now;
    for (int frame = 1; frame <= 60; ++frame) {
        Host().SetTime(start + static_cast<std::uint32_t>(frame) * 16);
        DrawFrameCounter();
    }
    EXPECT_STREQ(FrameCounterText(), "0 FPS");  // 960 ms: not yet
    Host().SetTime(start + 1016);
    DrawFrameCounter();  // the 61st frame closes the interval
    EXPECT_STREQ(FrameCounterText(), "60 FPS");

    // Exactly 1000 ms later nothing changes; the first frame after it updates.
    Host().SetTime(start + 1016 + 1000);
    DrawFrameCounter();
    EXPECT_STREQ(FrameCounterText(), "60 FPS");
    Host().SetTime(start + 1016 + 1001);
    DrawFrameCounter();
    EXPECT_STREQ(FrameCounterText(), "1 FPS");
}

TEST_F(ScreenTextTest, LayoutLineFollowsThePixelFormatCode) {
    StartDisplay();
    const std::pair<int, const char*> cases[] = {{15, "15 bit"}, {16, "16 bit"}, {24, "24 bit"},
                                                 {32, "32 bit"}, {0, "ERROR"},   {8, "ERROR"}};
    for (auto [code, expected] : cases) {
        PixelFormatCode = static_cast<std::uint8_t>(code);
        ClearFrame();
        DrawDiagnostics();
        const auto drawn = Band(0, 15);
        ClearFrame();
        DrawSurfaceText(0, 15, expected, 0x0000FF00);
        EXPECT_EQ(drawn, Band(0, 15)) << code;
    }
}

TEST_F(ScreenTextTest, TextIsGreenOnATransparentBackgroundAndClipped) {
    StartDisplay();
    ClearFrame();
    DrawSurfaceText(10, 10, "Hg", 0x0000FF00);
    int ink = 0;
    for (int y = 10; y < 25; ++y) {
        for (int x = 10; x < 26; ++x) {
            const std::uint16_t p = PixelAt(FrameSurface, x, y);
            EXPECT_TRUE(p == kPaper || p == 0x07E0) << x << "," << y;
            ink += p == 0x07E0;
        }
    }
    EXPECT_GT(ink, 20);
    // Text running off every edge draws what fits (the sanitizers see anything outside).
    DrawSurfaceText(-4, -7, "edge", 0x000000FF);
    DrawSurfaceText(630, 472, "edge", 0x000000FF);
    EXPECT_EQ(PixelAt(FrameSurface, 639, 479), 0xF800);  // the stem of the 'd'
    EXPECT_EQ(PixelAt(FrameSurface, 0, 0), 0xF800);      // the bottom of the 'e'
    // A refused device context draws nothing.
    ClearFrame();
    platform::InjectFault("IDirectDrawSurface::GetDC", 1, DDERR_GENERIC);
    DrawSurfaceText(10, 10, "Hg", 0x0000FF00);
    EXPECT_EQ(PixelAt(FrameSurface, 11, 5 + 10), kPaper);
    EXPECT_EQ(Band(0, 10), std::vector<std::uint16_t>(120 * 15, kPaper));
}

TEST_F(ScreenTextTest, EveryLineStandsAtItsPlaceInGreen) {
    StartDisplay();
    const auto whole = [] {
        std::vector<std::uint16_t> pixels;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) pixels.push_back(PixelAt(FrameSurface, x, y));
        }
        return pixels;
    };
    const auto black = [](IDirectDrawSurface* surface) {
        FillSurface(surface, [](int, int) { return std::uint16_t{0}; });
    };
    black(BackgroundSurface);
    SettleFrameCounter(Host());

    // A game frame over a black background: the frame rate, the layout and the score lines.
    SetScoreText(1275);
    DrawFrame();
    const auto frame = whole();
    black(FrameSurface);
    DrawSurfaceText(0, 0, FrameCounterText(), 0x0000FF00);
    DrawSurfaceText(0, 15, "16 bit", 0x0000FF00);
    DrawSurfaceText(515, 0, "Player1: 001275", 0x0000FF00);
    EXPECT_EQ(frame, whole()) << "the three lines of a frame";

    // The pause screen over a black frame: its text alone.
    black(FrameSurface);
    ShowPauseScreen();
    const auto pause = whole();
    black(FrameSurface);
    DrawSurfaceText(295, 234, "P A U S E D", 0x0000FF00);
    EXPECT_EQ(pause, whole()) << "the pause text";
}

TEST(BitmapFontTest, EveryPrintableCharacterHasItsOwnVisibleGlyph) {
    std::set<std::vector<std::uint8_t>> seen;
    for (int c = 33; c <= 126; ++c) {
        const std::uint8_t* rows = platform::GlyphRows(static_cast<char>(c));
        std::vector<std::uint8_t> glyph(rows, rows + platform::kGlyphHeight);
        int ink = 0;
        for (std::uint8_t row : glyph) ink += __builtin_popcount(row);
        EXPECT_GE(ink, 3) << static_cast<char>(c);
        // The rightmost column stays empty so that neighbouring glyphs never touch.
        for (std::uint8_t row : glyph) EXPECT_EQ(row & 1, 0) << static_cast<char>(c);
        EXPECT_TRUE(seen.insert(glyph).second)
            << "glyph of '" << static_cast<char>(c) << "' repeats another";
    }
    const std::uint8_t* space = platform::GlyphRows(' ');
    for (int row = 0; row < platform::kGlyphHeight; ++row) EXPECT_EQ(space[row], 0);
}
