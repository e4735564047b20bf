// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/menu_pictures.h"

#include <filesystem>
#include <functional>

#include "graphics/display.h"
#include "platform/engine/bitmap_font.h"
#include "platform/winapi/ddraw.h"
#include "support/bmp_writer.h"
#include "util/frame_format.h"

namespace {

// The caption sheet holds 20 frames in rows of 4, so it is 5 rows high: 612 x 130 pixels in all.
constexpr int kCaptionFrames = 20;
constexpr int kCaptionWidth = 153;
constexpr int kCaptionHeight = 26;
constexpr int kCaptionsPerRow = 4;

// A plain 24-bit bottom-up BMP.
void WriteBmp(const std::filesystem::path& path, int width, int height,
              const std::function<Rgb(int, int)>& colourAt) {
    // Packs the channels as 0x00RRGGBB for WriteBmp24; for example {0x30, 0x50, 0x90} becomes
    // 0x305090.
    WriteBmp24(path.string(), width, height, [&colourAt](int x, int y) {
        const Rgb c = colourAt(x, y);
        return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
    });
}

Rgb Grey(int, int) {
    return {0x80, 0x80, 0x80};
}

}  // namespace

Rgb BackgroundColour(int x, int y) {
    // Outside the white block, red follows x and green follows y, both scaled to 0..255 over a 640
    // x 480 frame: x = 320 gives 320 * 255 / 639 = 127. Blue stays at 0x80.
    if (x < 200 && y >= 400) return {0xFF, 0xFF, 0xFF};
    return {static_cast<std::uint8_t>(x * 255 / 639), static_cast<std::uint8_t>(y * 255 / 479),
            0x80};
}

Rgb PanelColour(int x, int y) {
    // A 10 x 10 black square; everywhere else the panel has one flat colour.
    if (x >= 100 && x < 110 && y >= 240 && y < 250) return {0, 0, 0};
    return {0x30, 0x50, 0x90};
}

Rgb CaptionColour(int frame) {
    // Red steps by 8 from 32 (frame 0) to 184 (frame 19), so each frame has its own red while
    // green and blue stay fixed.
    return {static_cast<std::uint8_t>(8 * (frame + 4)), 0xC0, 0x48};
}

void WriteMenuPictures(const std::string& folder) {
    const std::filesystem::path grp = std::filesystem::path(folder) / "grp";
    std::filesystem::create_directories(grp);
    // The background covers the whole frame, so every screen pixel not drawn over shows its
    // gradient value.
    WriteBmp(grp / "Backgnd.gfb", kFrameWidth, kFrameHeight, BackgroundColour);
    WriteBmp(grp / "MenuFrm.gfb", 212, 252, PanelColour);
    WriteBmp(grp / "MenuTxt.gfb", kCaptionWidth * kCaptionsPerRow,
             kCaptionHeight * (kCaptionFrames / kCaptionsPerRow), [](int x, int y) {
                 // Frames are numbered row by row: pixel (160, 30) is in row 1, column 1, so it
                 // shows frame 1 * 4 + 1 = 5.
                 return CaptionColour(y / kCaptionHeight * kCaptionsPerRow + x / kCaptionWidth);
             });
    // The game's own pictures play no part on the menu's screens.
    for (const char* name : {"Astbig.gfb", "AstMid.gfb", "AstSm.gfb", "Player.gfb",
                             "PlayerThrust.gfb", "ExpBig.gfb", "ExpSm.gfb", "Shoot.gfb"}) {
        // Each is a flat grey 8 x 8 picture, so the file exists and loads.
        WriteBmp(grp / name, 8, 8, Grey);
    }
}

std::uint16_t Pixel(Rgb colour) {
    return platform::PackDisplayColour(colour.r, colour.g, colour.b);
}

std::uint16_t Pixel(COLORREF colour) {
    // A COLORREF keeps red in its low byte and blue in bits 16..23, the reverse of the Rgb order.
    return platform::PackDisplayColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

std::uint16_t Scaled(std::uint16_t pixel, int level) {
    // Each channel is taken from its 5-6-5 field and scaled on its own, rounding down: 0xFFFF at
    // level 128 gives red 15, green 31 and blue 15.
    const int red = ((pixel >> 11) & 0x1F) * level / 256;
    const int green = ((pixel >> 5) & 0x3F) * level / 256;
    const int blue = (pixel & 0x1F) * level / 256;
    return static_cast<std::uint16_t>((red << 11) | (green << 5) | blue);
}

std::uint16_t ScreenAt(int x, int y) {
    return PrimarySurface->At(x, y);
}

std::string ScreenText(int x, int y, int cells, COLORREF colour) {
    // Reads `cells` characters drawn in `colour` from (x, y), moving on by each character's own
    // advance, as the font draws them.
    const std::uint16_t ink = Pixel(colour);
    // Only exact equality with the packed ink colour counts, so anti-aliased or blended pixels
    // never count as ink.
    auto inked = [&](int px, int py) { return ScreenAt(px, py) == ink; };
    auto matches = [&](char c, int left) {
        const std::uint8_t* glyph = platform::GlyphRows(c);
        const int width = platform::GlyphAdvance(c);
        for (int row = 0; row < platform::kGlyphHeight; ++row) {
            for (int column = 0; column < width; ++column) {
                const bool set = (glyph[row] & (0x80 >> column)) != 0;
                // Unset glyph bits must also be un-inked, so a cell matches only when its pattern
                // is exactly that glyph and nothing more.
                if (set != inked(left + column, y + row)) return false;
            }
        }
        return true;
    };
    std::string text;
    int left = x;
    for (int cell = 0; cell < cells; ++cell) {
        // A cell no printable character matches is read as '?'.
        char found = '?';
        // Full-width characters first, so a thin mark never matches part of a wider glyph.
        for (int pass = 0; pass < 2 && found == '?'; ++pass) {
            for (char c = ' '; c <= '~'; ++c) {
                // Pass 0 tries only full-width glyphs and pass 1 only the narrower ones.
                const bool narrow = platform::GlyphAdvance(c) < platform::kGlyphWidth;
                if (narrow == (pass == 1) && matches(c, left)) {
                    found = c;
                    break;
                }
            }
        }
        text.push_back(found);
        // After a '?' the reader moves on by a full cell, because no glyph gives it an advance.
        left += found == '?' ? platform::kGlyphWidth : platform::GlyphAdvance(found);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

void ClearKeyTestLine() {
    for (int y = 0; y < platform::kGlyphHeight; ++y) {
        // Writes 0 to every pixel of the top kGlyphHeight rows across the full frame width.
        for (int x = 0; x < kFrameWidth; ++x) PrimarySurface->At(x, y) = 0;
    }
}

int CaptionFrameAt(int x, int y) {
    for (int frame = 0; frame < kCaptionFrames; ++frame) {
        // The lowest frame whose packed colour equals the pixel wins.
        if (ScreenAt(x, y) == Pixel(CaptionColour(frame))) return frame;
    }
    return -1;
}
