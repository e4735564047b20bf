// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The frame's place in the window: whole multiples where they fit, scaled down with its shape
// kept where they do not, always centred and never cut.
#include "platform/host/sdl/frame_fit.h"

#include <gtest/gtest.h>

namespace {

using host::FitFrame;
using host::FrameRect;

struct FitCase {
    const char* what;
    int width;
    int height;
    FrameRect expected;
};

const FitCase kCases[] = {
    {"exactly the frame", 640, 480, {0, 0, 640, 480}},
    {"5:4 screen, twice the frame with bars above and below", 1280, 1024, {0, 32, 1280, 960}},
    {"16:9 screen, twice the frame with bars at the sides", 1920, 1080, {320, 60, 1280, 960}},
    {"a little over twice, bars on all sides", 1300, 1000, {10, 20, 1280, 960}},
    {"under twice, the frame at its own size", 800, 700, {80, 110, 640, 480}},
    {"three times", 2000, 1500, {40, 30, 1920, 1440}},
    {"smaller and narrower than 4:3, the width decides", 500, 400, {0, 12, 500, 375}},
    {"smaller and wider than 4:3, the height decides", 600, 300, {100, 0, 400, 300}},
    {"tall and thin", 320, 1000, {0, 380, 320, 240}},
    {"one pixel", 1, 1, {0, 0, 1, 1}},
    {"minimised", 0, 0, {0, 0, 0, 0}},
    {"nonsense size", -4, 300, {0, 0, 0, 0}},
};

TEST(FitFrame, PlacesTheFrameForEachSize) {
    for (const FitCase& c : kCases) {
        const FrameRect got = FitFrame(c.width, c.height);
        EXPECT_EQ(got.x, c.expected.x) << c.what;
        EXPECT_EQ(got.y, c.expected.y) << c.what;
        EXPECT_EQ(got.width, c.expected.width) << c.what;
        EXPECT_EQ(got.height, c.expected.height) << c.what;
    }
}

TEST(FitFrame, EverySizeShowsTheWholeFrameCentredWithItsShape) {
    for (int width = 1; width <= 2600; width += 7) {
        for (int height = 1; height <= 2000; height += 11) {
            const FrameRect got = FitFrame(width, height);
            ASSERT_GE(got.x, 0) << width << "x" << height;
            ASSERT_GE(got.y, 0) << width << "x" << height;
            ASSERT_LE(got.x + got.width, width) << width << "x" << height;
            ASSERT_LE(got.y + got.height, height) << width << "x" << height;
            // Centred: the bars on either side differ by at most one pixel.
            ASSERT_LE(width - got.width - 2 * got.x, 1) << width << "x" << height;
            ASSERT_LE(height - got.height - 2 * got.y, 1) << width << "x" << height;
            // 4:3 within the rounding of one pixel, and touching two sides when scaled down.
            ASSERT_LE(std::abs(got.width * 3 - got.height * 4), 4) << width << "x" << height;
            if (width >= 640 && height >= 480) {
                ASSERT_EQ(got.width % 640, 0) << width << "x" << height;
                ASSERT_TRUE(got.width + 640 > width || got.height + 480 > height)
                    << "a larger multiple fits in " << width << "x" << height;
            } else {
                ASSERT_TRUE(got.width == width || got.height == height) << width << "x" << height;
            }
        }
    }
}

// A window fits where the frame and the window manager's frame around it fit in the work area;
// a 640x480 screen under a window manager leaves no room for the title bar.
TEST(FrameWindowFitsTest, TheFrameAndItsDecorationsMustFitTheWorkArea) {
    const struct {
        const char* what;
        int width;
        int height;
        host::Decorations around;
        bool fits;
    } cases[] = {
        {"640x480 without a window manager's frame", 640, 480, {0, 0, 0, 0}, true},
        {"640x480 with a title bar", 640, 480, {20, 1, 5, 1}, false},
        {"just room for the title bar and borders", 642, 505, {20, 1, 5, 1}, true},
        {"one row short", 642, 504, {20, 1, 5, 1}, false},
        {"one column short", 641, 505, {20, 1, 5, 1}, false},
        {"800x600 with a title bar", 800, 600, {20, 1, 5, 1}, true},
        {"a panel leaves less than the frame", 640, 456, {0, 0, 0, 0}, false},
        {"no work area at all", 0, 0, {0, 0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(host::FrameWindowFits(c.width, c.height, c.around), c.fits) << c.what;
    }
}

}  // namespace
