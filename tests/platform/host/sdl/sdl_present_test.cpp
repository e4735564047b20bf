// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The SDL host's window shows the game's 16-bit frames in their true colours, whichever
// texture the renderer was given.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/host/sdl/sdl_host.h"
#include "sdl_fixture.h"
#include "shown_frame.h"

namespace {

// Eight pixels wider than the 640 pixels the quadrant table spans, so the byte pitch handed to
// PresentFrame differs from a bare row; reading rows at the wrong pitch would skew each row
// further and bring the padding colour on screen.
constexpr int kPitchPixels = 648;  // wider than a row, as the game's surfaces are

// One quadrant's top-left corner, its colour encoded for each pixel layout, and the 0xRRGGBB the
// window must show for it.
struct Quadrant {
    const char* what;
    int x;
    int y;
    std::uint16_t as565;
    // Red is 0xF800 in 5-6-5 but 0x7C00 in 5-5-5, and green has six bits (0x07E0) against five
    // (0x03E0); blue's five low bits match in both.
    std::uint16_t as555;
    std::uint32_t shown;  // 0xRRGGBB
};

const Quadrant kQuadrants[] = {
    {"red, top left", 0, 0, 0xF800, 0x7C00, 0xFF0000},
    {"green, top right", 320, 0, 0x07E0, 0x03E0, 0x00FF00},
    {"blue, bottom left", 0, 240, 0x001F, 0x001F, 0x0000FF},
    {"white, bottom right", 320, 240, 0xFFFF, 0x7FFF, 0xFFFFFF},
};

using shown_frame::GameWindow;

class SdlPresentTest : public sdl_fixture::SdlHostTest<::testing::TestWithParam<PixelLayout>> {
  protected:
    SdlPresentTest() : SdlHostTest({.windowed = true, .createWindow = true}) {}
};

TEST_P(SdlPresentTest, EachQuadrantOfTheFrameShowsItsColour) {
    const PixelLayout layout = GetParam();
    // Four quadrants; the padding past each row is a colour that must never show.
    const std::vector<std::uint16_t> frame = shown_frame::Quadrants(layout, kPitchPixels);
    // The pitch is given in bytes, two per 16-bit pixel.
    sdlHost.PresentFrame(frame.data(), kPitchPixels * 2, layout, false);

    SDL_Window* window = GameWindow();
    ASSERT_NE(window, nullptr);
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    ASSERT_NE(renderer, nullptr);
    // One ARGB word per frame pixel, since the window is read back at the frame's own size.
    std::vector<std::uint32_t> shown(static_cast<std::size_t>(kFrameWidth) * kFrameHeight);
    // A null rectangle reads the whole target; the row pitch is four bytes a pixel.
    ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(),
                                   kFrameWidth * 4),
              0)
        << SDL_GetError();
    for (const Quadrant& q : kQuadrants) {
        // Each quadrant is probed at its four corners and its centre, so a shifted, stretched or
        // skewed picture misses at least one probe.
        for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{319, 0}, std::pair{0, 239},
                                     std::pair{319, 239}, std::pair{160, 120}}) {
            // For white's last probe (320+319, 240+239) this is row 479, column 639.
            const std::size_t at = static_cast<std::size_t>(q.y + dy) * kFrameWidth + q.x + dx;
            // The mask drops the alpha byte before comparing.
            EXPECT_EQ(shown[at] & 0xFFFFFF, q.shown)
                << q.what << " at " << q.x + dx << "," << q.y + dy << std::hex << ": shows "
                << (shown[at] & 0xFFFFFF);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, SdlPresentTest,
                         ::testing::Values(PixelLayout::Rgb565, PixelLayout::Rgb555),
                         [](const auto& info) {
                             // Names the two instances after their layout.
                             return info.param == PixelLayout::Rgb565 ? std::string("Rgb565")
                                                                      : std::string("Rgb555");
                         });

}  // namespace
