// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "image.h"

namespace gen {

namespace {
// Clamps to 0..255 and rounds half up, so 127.5 becomes 128.
uint8_t Channel(double v) {
    if (v <= 0.0) return 0;
    if (v >= 255.0) return 255;
    return static_cast<uint8_t>(v + 0.5);
}
}  // namespace

Pixel ToPixel(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b)};
}

Pixel ToVisible(Color c) {
    Pixel p = ToPixel(c);
    // top is the largest of the three channels.
    int top = p.r > p.g ? (p.r > p.b ? p.r : p.b) : (p.g > p.b ? p.g : p.b);
    if (top >= kVisibleFloor) return p;
    // Pure black would read as the transparent key, so it becomes a grey at the floor.
    if (top == 0) return {kVisibleFloor, kVisibleFloor, kVisibleFloor};
    // Scale up keeping the hue, so a dark red edge stays dark red.
    auto lift = [top](uint8_t v) {
        // Ceiling division lifts the top channel to exactly kVisibleFloor and scales the others in
        // proportion, rounding up: {4, 1, 0} becomes {10, 3, 0}.
        return static_cast<uint8_t>((v * kVisibleFloor + top - 1) / top);
    };
    return {lift(p.r), lift(p.g), lift(p.b)};
}

void Image::Paste(const Image& src, int x, int y) {
    // Clipping is done per pixel: any part of src that falls outside this picture is skipped.
    for (int sy = 0; sy < src.Height(); ++sy)
        for (int sx = 0; sx < src.Width(); ++sx)
            if (Contains(x + sx, y + sy)) At(x + sx, y + sy) = src.At(sx, sy);
}

void Image::PasteKeyed(const Image& src, int x, int y) {
    for (int sy = 0; sy < src.Height(); ++sy)
        for (int sx = 0; sx < src.Width(); ++sx)
            if (Contains(x + sx, y + sy) && !src.At(sx, sy).IsBlack())
                At(x + sx, y + sy) = src.At(sx, sy);
}

void Image::Fill(Pixel p) {
    for (Pixel& q : pixels_) q = p;
}

// The sheet's row count is rounded up: 10 frames at 4 per row give a sheet 3 frames tall.
SheetBuilder::SheetBuilder(int frameWidth, int frameHeight, int framesPerRow, int frameCount)
    : frameWidth_(frameWidth),
      frameHeight_(frameHeight),
      framesPerRow_(framesPerRow),
      sheet_(frameWidth * framesPerRow,
             frameHeight * ((frameCount + framesPerRow - 1) / framesPerRow)) {}

void SheetBuilder::SetFrame(int index, const Image& frame) {
    // Frames go left to right, then down. Index 5 at 4 per row lands in column 1, row 1.
    int column = index % framesPerRow_, row = index / framesPerRow_;
    sheet_.Paste(frame, column * frameWidth_, row * frameHeight_);
}

}  // namespace gen
