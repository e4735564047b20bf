// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// A 24-bit picture in memory, and the colour helpers every painter shares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gen {

struct Color {
    double r = 0, g = 0, b = 0;  // 0..255 per channel, unclamped while mixing
};

inline Color operator+(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
inline Color operator*(Color a, double s) {
    return {a.r * s, a.g * s, a.b * s};
}
inline Color Mix(Color a, Color b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

struct Pixel {
    uint8_t r = 0, g = 0, b = 0;
    bool IsBlack() const { return r == 0 && g == 0 && b == 0; }
    bool operator==(const Pixel&) const = default;
};

// Sprites are drawn with black as the transparent colour, and a 16-bit display keeps only the
// top five (or six) bits of a channel: a colour whose channels are all below 8 would vanish.
// Everything meant to be seen goes through here, which lifts such colours to a dark floor.
inline constexpr int kVisibleFloor = 10;
Pixel ToVisible(Color c);
// Plain conversion with clamping, for the background, which is copied without a colour key.
Pixel ToPixel(Color c);

class Image {
  public:
    Image() = default;
    Image(int width, int height) : width_(width), height_(height), pixels_(width * height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    Pixel& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Pixel& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Copies src into this picture with its top-left corner at (x, y), clipped.
    void Paste(const Image& src, int x, int y);
    // Copies only the visible (non-black) pixels of src.
    void PasteKeyed(const Image& src, int x, int y);
    void Fill(Pixel p);

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

// A sprite sheet being assembled: frames of one size laid out row by row.
class SheetBuilder {
  public:
    SheetBuilder(int frameWidth, int frameHeight, int framesPerRow, int frameCount);
    void SetFrame(int index, const Image& frame);
    const Image& Picture() const { return sheet_; }

  private:
    int frameWidth_, frameHeight_, framesPerRow_;
    Image sheet_;
};

}  // namespace gen
