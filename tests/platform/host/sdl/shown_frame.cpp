// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "shown_frame.h"

#include <cstring>
#include <sstream>

namespace shown_frame {

namespace {

// The same four colours as the present test uses, without positions, since Quadrants and
// PlacementProblems derive them from the frame's halves.
struct Quadrant {
    std::uint16_t as565;
    std::uint16_t as555;
    std::uint32_t shown;
};

constexpr Quadrant kTopLeft{0xF800, 0x7C00, 0xFF0000};
constexpr Quadrant kTopRight{0x07E0, 0x03E0, 0x00FF00};
constexpr Quadrant kBottomLeft{0x001F, 0x001F, 0x0000FF};
constexpr Quadrant kBottomRight{0xFFFF, 0x7FFF, 0xFFFFFF};

// Renderers that widen 5-6-5 themselves (OpenGL) may round a full channel to 254.
bool Close(std::uint32_t a, std::uint32_t b) {
    // Compares the blue, green and red bytes and ignores the top byte; 0xFEFEFE matches 0xFFFFFF,
    // but 0xFCFFFF does not, being three steps off in red.
    for (int shift : {0, 8, 16}) {
        const int ca = static_cast<int>((a >> shift) & 0xFF);
        const int cb = static_cast<int>((b >> shift) & 0xFF);
        if (ca - cb > 2 || cb - ca > 2) return false;
    }
    return true;
}

}  // namespace

std::vector<std::uint16_t> Quadrants(PixelLayout layout, int pitchPixels) {
    // The whole buffer, padding included, starts as 0x1234; only columns below kFrameWidth are
    // overwritten, so any padding past a row keeps that colour.
    std::vector<std::uint16_t> frame(static_cast<std::size_t>(pitchPixels) * kFrameHeight, 0x1234);
    for (int y = 0; y < kFrameHeight; ++y) {
        for (int x = 0; x < kFrameWidth; ++x) {
            const Quadrant& q = y < kFrameHeight / 2
                                    ? (x < kFrameWidth / 2 ? kTopLeft : kTopRight)
                                    : (x < kFrameWidth / 2 ? kBottomLeft : kBottomRight);
            // Rows start at y times the pitch, not the frame width, which leaves the padding
            // untouched.
            frame[static_cast<std::size_t>(y) * pitchPixels + x] =
                layout == PixelLayout::Rgb565 ? q.as565 : q.as555;
        }
    }
    return frame;
}

std::string PlacementProblems(const PixelAt& pixel, host::FrameRect where, host::FrameRect window) {
    std::ostringstream problems;
    auto expect = [&](const char* what, int x, int y, std::uint32_t colour) {
        // Points outside `window` are skipped, so a frame filling the window edge to edge has no
        // bar checks.
        if (x < window.x || y < window.y || x >= window.x + window.width ||
            y >= window.y + window.height) {
            return;
        }
        const std::uint32_t got = pixel(x, y);
        if (!Close(got, colour)) {
            problems << what << " at " << x << "," << y << " shows " << std::hex << got
                     << " instead of " << colour << std::dec << "; ";
        }
    };
    const int left = where.x;
    const int top = where.y;
    // Right and bottom are the last pixels inside; for {10, 20, 1280, 960} they are 1289 and 979.
    const int right = where.x + where.width - 1;
    const int bottom = where.y + where.height - 1;
    // For the same rectangle midX is 650, so 649 must be red and 650 green.
    const int midX = where.x + where.width / 2;  // first column of the right half
    const int midY = where.y + where.height / 2;
    expect("top left corner", left, top, kTopLeft.shown);
    expect("top right corner", right, top, kTopRight.shown);
    expect("bottom left corner", left, bottom, kBottomLeft.shown);
    expect("bottom right corner", right, bottom, kBottomRight.shown);
    // The seam pairs catch a picture scaled or shifted inside `where` even when the corners still
    // match.
    expect("left of the top seam", midX - 1, top, kTopLeft.shown);
    expect("right of the top seam", midX, top, kTopRight.shown);
    expect("above the left seam", left, midY - 1, kTopLeft.shown);
    expect("below the left seam", left, midY, kBottomLeft.shown);
    // Bars are sampled one pixel outside the frame, at its middle row or column, and must be
    // black.
    expect("bar left of the frame", left - 1, midY, 0);
    expect("bar right of the frame", right + 1, midY, 0);
    expect("bar above the frame", midX, top - 1, 0);
    expect("bar below the frame", midX, bottom + 1, 0);
    return problems.str();
}

SDL_Window* GameWindow() {
    // Only IDs 1 to 63 are searched; the first window titled Brakmoor wins.
    for (Uint32 id = 1; id < 64; ++id) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        if (window != nullptr && std::strcmp(SDL_GetWindowTitle(window), "Brakmoor") == 0) {
            return window;
        }
    }
    return nullptr;
}

RendererPicture ReadRenderer(SDL_Renderer* renderer) {
    RendererPicture picture;
    // A zero width is what callers take as an unreadable picture.
    if (renderer == nullptr ||
        SDL_GetRendererOutputSize(renderer, &picture.width, &picture.height) != 0) {
        return picture;
    }
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, picture.pixels.data(),
                             picture.width * 4) != 0) {
        // A failed read is reported the same way as a missing renderer.
        picture.width = picture.height = 0;
        picture.pixels.clear();
    }
    return picture;
}

}  // namespace shown_frame
