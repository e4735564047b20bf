// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Where the 640x480 frame goes inside the window's drawable area.
#pragma once

namespace host {

struct FrameRect {
    int x;
    int y;
    int width;
    int height;
};

// The largest whole-number multiple of 640x480 that fits in `outputWidth` x `outputHeight`,
// centred; an area smaller than the frame gets the frame scaled down to fit with its 4:3 shape
// kept. Either way the whole frame shows and the rest is black bars. An empty area (a minimised
// window) gives an empty rectangle.
FrameRect FitFrame(int outputWidth, int outputHeight);

// The window manager's frame around a window: its title bar and borders, in pixels.
struct Decorations {
    int top;
    int left;
    int bottom;
    int right;
};

// Whether a window showing the whole 640x480 frame, inside `decorations`, fits in a work area of
// `areaWidth` x `areaHeight` (the screen without its panels). A window that does not fit would
// hang off the screen with part of the frame unseen, so the game plays in full screen instead.
bool FrameWindowFits(int areaWidth, int areaHeight, const Decorations& decorations);

}  // namespace host
