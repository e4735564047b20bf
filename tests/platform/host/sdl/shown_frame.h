// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// A test frame of four coloured quadrants, and a check of where a picture shows it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/sdl/frame_fit.h"

namespace shown_frame {

// Red top left, green top right, blue bottom left, white bottom right; `pitchPixels` may be
// wider than a row, the padding holding a colour that must never show.
std::vector<std::uint16_t> Quadrants(PixelLayout layout, int pitchPixels = kFrameWidth);

// A pixel of the picture as 0xRRGGBB.
using PixelAt = std::function<std::uint32_t(int x, int y)>;

// What is wrong with the picture where the quadrant frame should fill `where` (its corners and
// the seams between the quadrants) with black just outside it as far as `window` reaches:
// empty when nothing is. Colours match within two steps a channel.
std::string PlacementProblems(const PixelAt& pixel, host::FrameRect where, host::FrameRect window);

// The open window titled "Brakmoor", or null.
SDL_Window* GameWindow();

// What the window's renderer shows now, read back.
struct RendererPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF;
    }
};
RendererPicture ReadRenderer(SDL_Renderer* renderer);

}  // namespace shown_frame
