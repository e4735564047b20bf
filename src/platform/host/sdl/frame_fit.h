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

}  // namespace host
