// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// One sprite onto the frame: the clipping at every screen edge, the colour key, and what a
// still-drawing, lost or refused blit does.
#include <gtest/gtest.h>

#include <climits>

#include "display_fixture.h"
#include "graphics/bitmap_assets.h"
#include "graphics/sprite_drawing.h"
#include "platform/engine/screen_refresh.h"

namespace {

// Before each draw every frame pixel holds this marker, so Changed() counts the pixels a draw
// wrote. No pixel of frame 0 has this value: it would need source column 51 at row 36, and frame 0
// covers only columns 0 to 49.
constexpr std::uint16_t kUntouched = 0x1234;

// A 50 x 50 ship-sized frame whose every pixel names its own source column and row (never 0),
// except a black square in the middle.
class SpriteDrawingTest : public DisplayTest {
  protected:
    // Both pictures carry the same pattern except for bit 15, so a drawn pixel tells which
    // picture, column and row it came from. The instance is wired straight to the fixture's frames
    // array and surfaces instead of being made from a sheet.
    void SetUp() override {
        DisplayTest::SetUp();
        StartDisplay();
        for (int i = 0; i < 2; ++i) {
            picture[i] = CreateOffscreenSurface(0, 100, 60);
            FillSurface(picture[i], [i](int x, int y) {
                // This 5 x 5 square is the colour-keyed part and is never drawn, which is why an
                // unclipped draw changes 50 * 50 - 25 pixels.
                if (x >= 20 && x < 25 && y >= 20 && y < 25) return std::uint16_t{0};
                // Example: column 3, row 2 of picture 0 gives 2 * 128 + 3 + 1 = 260. The + 1 keeps
                // every other pixel off the key value 0. The largest row, 59, stays below 0x8000,
                // so bit 15 alone marks picture 1.
                return static_cast<std::uint16_t>(0x8000 * i + (y << 7) + x + 1);
            });
            // Low and high key are both 0, so only the value 0 is transparent.
            DDCOLORKEY key{0, 0};
            picture[i]->SetColorKey(DDCKEY_SRCBLT, &key);
        }
        instance.frameRects = frames;
        instance.frameCount = 2;
        instance.framesPerRow = 2;
        instance.frameWidth = 50;
        instance.frameHeight = 50;
        instance.surfaces[0] = picture[0];
        instance.surfaces[1] = picture[1];
        ClearFrame();
    }
    void TearDown() override {
        for (auto* p : picture) p->Release();
        DisplayTest::TearDown();
    }
    void ClearFrame() {
        FillSurface(FrameSurface, [](int, int) { return kUntouched; });
    }
    // Mirrors the fill formula in SetUp, so expected pixels can be written as source coordinates.
    static std::uint16_t Source(int column, int row, int picture = 0) {
        return static_cast<std::uint16_t>(0x8000 * picture + (row << 7) + column + 1);
    }
    // Number of frame pixels the last draw changed.
    int Changed() {
        int count = 0;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) count += PixelAt(FrameSurface, x, y) != kUntouched;
        }
        return count;
    }

    IDirectDrawSurface* picture[2] = {};
    // Rectangles are left, top, right, bottom, with right and bottom exclusive; frame 1 is the 50
    // x 50 block starting at column 50, row 5.
    FrameRect frames[2] = {{0, 0, 50, 50}, {50, 5, 100, 55}};
    SpriteInstance instance{};
};

}  // namespace

TEST_F(SpriteDrawingTest, ClipsAtEveryEdge) {
    struct Case {
        std::int32_t x, y;
        int firstScreenX, firstScreenY;  // where the visible part starts
        int firstColumn, firstRow;       // the source pixel drawn there
        int width, height;               // visible size
    };
    const Case cases[] = {
        {100, 100, 100, 100, 0, 0, 50, 50}, {-10, 100, 0, 100, 10, 0, 40, 50},
        {620, 100, 620, 100, 0, 0, 20, 50}, {100, -10, 100, 0, 0, 10, 50, 40},
        {100, 450, 100, 450, 0, 0, 50, 30}, {-10, -10, 0, 0, 10, 10, 40, 40},
        {590, 430, 590, 430, 0, 0, 50, 50}, {639, 479, 639, 479, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        ClearFrame();
        instance.x = c.x;
        instance.y = c.y;
        DrawSprite(&instance);
        // Only the unclipped cases are sure to hold the whole black square, so only they check the
        // exact count of changed pixels.
        const int blackInside = (c.width == 50 && c.height == 50) ? 25 : -1;
        if (blackInside > 0) {
            EXPECT_EQ(Changed(), 50 * 50 - 25);
        }
        EXPECT_EQ(PixelAt(FrameSurface, c.firstScreenX, c.firstScreenY),
                  Source(c.firstColumn, c.firstRow))
            << c.x << "," << c.y;
        // Example {-10, 100}: the visible part starts at screen column 0 with source column 10 and
        // is 40 wide, so screen (39, 149) must hold source (49, 49).
        const int lastX = c.firstScreenX + c.width - 1;
        const int lastY = c.firstScreenY + c.height - 1;
        EXPECT_EQ(PixelAt(FrameSurface, lastX, lastY),
                  Source(c.firstColumn + c.width - 1, c.firstRow + c.height - 1))
            << c.x << "," << c.y;
        // The column just right of the visible part must stay untouched; a sprite ending at screen
        // column 639 has no such column.
        if (lastX + 1 < 640) {
            EXPECT_EQ(PixelAt(FrameSurface, lastX + 1, lastY), kUntouched);
        }
    }
}

// The positions cover a sprite starting exactly at the right or bottom edge, one ending exactly at
// column or row -1, and the int extremes, where x + 50 lies outside the int range.
TEST_F(SpriteDrawingTest, DrawsNothingWhollyOffScreen) {
    const std::pair<std::int32_t, std::int32_t> positions[] = {
        {640, 100}, {641, 100}, {100, 480},   {100, 481},   {-50, 100},
        {-60, 100}, {100, -50}, {INT_MIN, 0}, {0, INT_MIN}, {INT_MAX, 0}};
    for (auto [x, y] : positions) {
        instance.x = x;
        instance.y = y;
        DrawSprite(&instance);
        // The frame is not cleared between positions, so a pixel drawn at one position also fails
        // every later one.
        EXPECT_EQ(Changed(), 0) << x << "," << y;
    }
}

// The top-left pixel of frame 1, source (50, 5), lands at the instance position (10, 20), and its
// last pixel (99, 54) lands at (59, 69).
TEST_F(SpriteDrawingTest, UsesTheCurrentFrameAndTheChosenPicture) {
    instance.x = 10;
    instance.y = 20;
    instance.currentFrame = 1;
    instance.surfaceIndex = 1;
    DrawSprite(&instance);
    EXPECT_EQ(PixelAt(FrameSurface, 10, 20), Source(50, 5, 1));
    EXPECT_EQ(PixelAt(FrameSurface, 59, 69), Source(99, 54, 1));
}

TEST_F(SpriteDrawingTest, StillDrawingIsRetriedLostRestoresOtherFailuresSkip) {
    instance.x = 0;
    instance.y = 0;
    // The blit reports still-drawing three times in a row before it succeeds, so the pixel only
    // appears if the draw keeps retrying.
    platform::InjectFault("IDirectDrawSurface::BltFast", 3, DDERR_WASSTILLDRAWING);
    DrawSprite(&instance);
    EXPECT_EQ(PixelAt(FrameSurface, 0, 0), Source(0, 0));

    ClearFrame();
    IDirectDrawSurface* oldBackground = BackgroundSurface;
    // A lost surface skips this draw and restores the surfaces, and reloading the background
    // yields a new surface object.
    platform::InjectFault("IDirectDrawSurface::BltFast", 1, DDERR_SURFACELOST);
    DrawSprite(&instance);
    EXPECT_EQ(Changed(), 0);
    EXPECT_NE(BackgroundSurface, oldBackground);  // restored and loaded again

    // A generic failure drops only this draw. The next call has no fault left and draws normally
    // onto the frame that is still untouched.
    platform::InjectFault("IDirectDrawSurface::BltFast", 1, DDERR_GENERIC);
    DrawSprite(&instance);
    EXPECT_EQ(Changed(), 0);
    DrawSprite(&instance);
    EXPECT_EQ(Changed(), 50 * 50 - 25);
}

TEST_F(SpriteDrawingTest, DrawsOntoTheVisibleSurfaceAndShowsItOnTheNextKeyboardPoll) {
    instance.x = 5;
    instance.y = 6;
    // Drawing on the visible surface is not presented by itself. RefreshScreen presents it once,
    // and later calls present again only after something new is drawn.
    DrawSpriteOn(PrimarySurface, &instance);
    EXPECT_EQ(Host().framesPresented, 0);
    platform::RefreshScreen();
    ASSERT_EQ(Host().framesPresented, 1);
    // Row 6, column 5 is where the sprite's top-left source pixel lands; pixel (0, 0) lies outside
    // the sprite.
    EXPECT_EQ(Host().lastFrame[6 * 640 + 5], Source(0, 0));
    EXPECT_EQ(Host().lastFrame[0], 0);
    // Nothing new drawn: nothing presented again.
    platform::RefreshScreen();
    EXPECT_EQ(Host().framesPresented, 1);
}
