// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// What an X server shows, read straight from the server: where a window is and the screen's
// pixels. Xlib's names clash with the test framework's, so they stay inside x11_screen.cpp.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace x11_screen {

struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Geometry&) const = default;
    std::string Describe() const;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A connection of the test's own to the X server of DISPLAY.
class Screen {
  public:
    Screen();
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    bool Open() const { return display_ != nullptr; }
    Geometry Size() const;
    // Where the server has an SDL window, in screen coordinates.
    Geometry WindowGeometry(SDL_Window* window) const;
    Picture Capture() const;
    // A plain window of one colour over everything, outside any window manager's care.
    unsigned long Cover(int x, int y, int width, int height, std::uint32_t colour);
    void Uncover(unsigned long cover);
    void Sync() const;

  private:
    void* display_ = nullptr;
};

}  // namespace x11_screen
