// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/sdl/frame_fit.h"

#include <algorithm>

#include "util/frame_format.h"

namespace host {

FrameRect FitFrame(int outputWidth, int outputHeight) {
    // An empty or negative output gets an empty rectangle.
    if (outputWidth <= 0 || outputHeight <= 0) return {0, 0, 0, 0};
    int width = 0;
    int height = 0;
    // The largest whole scale that fits both sides, so pixels stay square and even.
    const int scale = std::min(outputWidth / kFrameWidth, outputHeight / kFrameHeight);
    if (scale >= 1) {
        width = kFrameWidth * scale;
        height = kFrameHeight * scale;
    } else if (static_cast<long long>(outputWidth) * kFrameHeight <=
               static_cast<long long>(outputHeight) * kFrameWidth) {
        // Narrower than 4:3: the width decides.
        width = outputWidth;
        // At least one pixel high, so a very thin output still gets a rectangle.
        height = std::max(1, outputWidth * kFrameHeight / kFrameWidth);
    } else {
        height = outputHeight;
        width = std::max(1, outputHeight * kFrameWidth / kFrameHeight);
    }
    // Integer halves centre the frame, so an odd spare pixel falls to the right or bottom.
    return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

// True when an unscaled frame plus the window's borders fits in the area.
bool FrameWindowFits(int areaWidth, int areaHeight, const Decorations& decorations) {
    return kFrameWidth + decorations.left + decorations.right <= areaWidth &&
           kFrameHeight + decorations.top + decorations.bottom <= areaHeight;
}

}  // namespace host
