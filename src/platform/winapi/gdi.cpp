// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/winapi/gdi.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "platform/engine/bitmap_font.h"
#include "platform/engine/bmp_reader.h"
#include "platform/fault_injection.h"
#include "platform/winapi/ddraw.h"

// A bitmap object: the decoded picture at 8 bits per channel.
struct BitmapObject {
    // StretchBlt reads each pixel as red in bits 16 to 23, green in bits 8 to 15 and blue in the
    // low byte. Rows are stored top first.
    platform::DecodedImage image;
};

// A device context: either a surface's (drawing goes into its pixels, which stay locked for
// the context's lifetime) or a memory context holding a selected bitmap.
struct DeviceContext {
    // Non-null only for a surface's context. SelectObject and DeleteDC refuse such contexts.
    IDirectDrawSurface* surface = nullptr;
    // Null in a memory context, so TextOutA and StretchBlt drawing into one fail.
    std::uint16_t* pixels = nullptr;
    // Row stride in pixels, which may be wider than `width`.
    int pitchPixels = 0;
    int width = 0;
    int height = 0;
    // The selected bitmap, not owned here. DeleteDC leaves it alive.
    BitmapObject* bitmap = nullptr;
    int backgroundMode = OPAQUE;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF backgroundColour = RGB(255, 255, 255);
};

namespace {

// Counts bitmaps from LoadImageA and memory contexts from CreateCompatibleDC. Surface contexts are
// not counted.
int liveObjects = 0;

bool Faulted(platform::FaultOperation operation) {
    // The injected code is dropped, because these calls report failure only as FALSE or null.
    std::int32_t code = 0;
    return platform::TakeFault(operation, code);
}

std::uint16_t PackColourRef(COLORREF colour) {
    // A COLORREF holds red in its low byte, then green, then blue, as RGB builds it.
    return platform::PackDisplayColour(static_cast<std::uint8_t>(colour & 0xFF),
                                       static_cast<std::uint8_t>((colour >> 8) & 0xFF),
                                       static_cast<std::uint8_t>((colour >> 16) & 0xFF));
}

}  // namespace

namespace platform {

std::uint16_t PackDisplayColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    if (CurrentDisplayLayout() == PixelLayout::Rgb555) {
        // Five bits for each channel. For example, (255, 128, 0) gives 0x7C00 | 0x200 = 0x7E00.
        return static_cast<std::uint16_t>(((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3));
    }
    // Every other layout gets 5-6-5. For example, (255, 128, 0) gives 0xF800 | 0x400 = 0xFC00.
    return static_cast<std::uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
}

HDC OpenSurfaceContext(IDirectDrawSurface* surface) {
    auto* dc = new DeviceContext();
    dc->surface = surface;
    // The pointer, pitch and size are taken once when the context opens, so they describe the
    // surface as it was locked then.
    dc->pixels = surface->pixels();
    dc->pitchPixels = surface->pitchPixels();
    dc->width = surface->width();
    dc->height = surface->height();
    return dc;
}

void CloseSurfaceContext(HDC dc) {
    // Not counted in liveObjects, so closing one leaves the count unchanged.
    delete dc;
}

int LiveGdiObjectCount() {
    return liveObjects;
}

}  // namespace platform

int SetBkMode(HDC dc, int mode) {
    if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    // Returns the previous mode. A bad mode returns 0 and leaves the mode as it was.
    return std::exchange(dc->backgroundMode, mode);
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
    // A null context returns all bits set; otherwise the call returns the previous colour.
    if (dc == nullptr) return 0xFFFFFFFFu;
    return std::exchange(dc->textColour, colour);
}

BOOL TextOutA(HDC dc, int x, int y, const char* text, int length) {
    if (Faulted("TextOutA")) return FALSE;
    // `length` counts characters, so the text needs no terminator. A zero or negative length draws
    // nothing and still returns TRUE.
    if (dc == nullptr || dc->pixels == nullptr || (text == nullptr && length > 0)) return FALSE;
    const std::uint16_t ink = PackColourRef(dc->textColour);
    const std::uint16_t paper = PackColourRef(dc->backgroundColour);
    const bool opaque = dc->backgroundMode == OPAQUE;
    constexpr int kWidth = platform::kGlyphWidth;
    static_assert(kWidth == 8, "a glyph row is one byte, its leftmost pixel the top bit");
    int left = x;
    // The pen advances for every character, including ones skipped as off the surface, so later
    // glyphs keep their places.
    for (int i = 0; i < length; left += platform::GlyphAdvance(text[i]), ++i) {
        // The part of the glyph's cell that lies on the surface, found once per glyph.
        const int firstColumn = std::max(0, -left);
        const int endColumn = std::min(kWidth, dc->width - left);
        const int firstRow = std::max(0, -y);
        const int endRow = std::min(platform::kGlyphHeight, dc->height - y);
        if (firstColumn >= endColumn || firstRow >= endRow) continue;
        // A mask of the visible columns, with column 0 at the top bit. For example, firstColumn 3
        // and endColumn 5 give 0x1F & 0x7F8 = 0x18, which keeps columns 3 and 4.
        const unsigned columns = (0xFFu >> firstColumn) & (0xFFu << (kWidth - endColumn));
        const std::uint8_t* rows = platform::GlyphRows(text[i]);
        for (int row = firstRow; row < endRow; ++row) {
            std::uint16_t* line =
                dc->pixels + static_cast<std::ptrdiff_t>(y + row) * dc->pitchPixels;
            if (opaque) {
                for (int column = firstColumn; column < endColumn; ++column) {
                    // Opaque mode fills every visible pixel of the cell, paper where the glyph has
                    // no ink.
                    line[left + column] = (rows[row] & (0x80u >> column)) != 0 ? ink : paper;
                }
                continue;
            }
            // Transparent: only the inked pixels are visited.
            for (unsigned bits = rows[row] & columns; bits != 0;) {
                // The leading zeros of the byte give the column of its highest remaining bit. For
                // example, 0x18 gives column 3 first.
                const int column = std::countl_zero(static_cast<std::uint8_t>(bits));
                line[left + column] = ink;
                // Clearing that bit ends the loop once every inked column is drawn.
                bits &= ~(0x80u >> column);
            }
        }
    }
    return TRUE;
}

int lstrlenA(const char* text) {
    // A null pointer counts as an empty string.
    return text == nullptr ? 0 : static_cast<int>(std::strlen(text));
}

HANDLE LoadImageA(void*, const char* name, UINT type, int, int, UINT flags) {
    if (Faulted("LoadImageA")) return nullptr;
    // Only bitmaps read from a file are supported. The instance, size and other flags are ignored.
    if (name == nullptr || type != IMAGE_BITMAP || (flags & LR_LOADFROMFILE) == 0) return nullptr;
    auto image = platform::ReadBmpFile(name);
    if (!image) return nullptr;
    // Counted only after a successful read.
    ++liveObjects;
    return new BitmapObject{std::move(*image)};
}

int GetObjectA(HGDIOBJ object, int size, void* out) {
    // The caller's buffer must hold a whole BITMAP. Every non-null object is read as a bitmap.
    if (object == nullptr || out == nullptr || size < static_cast<int>(sizeof(BITMAP))) return 0;
    const auto* bitmap = static_cast<BitmapObject*>(object);
    // Zero-initialised, so bmType is 0 and bmBits is null.
    BITMAP info{};
    info.bmWidth = bitmap->image.width;
    info.bmHeight = bitmap->image.height;
    // Reported as 32 bits per pixel with 4 bytes per pixel and no row padding.
    info.bmWidthBytes = bitmap->image.width * 4;
    info.bmPlanes = 1;
    info.bmBitsPixel = 32;
    std::memcpy(out, &info, sizeof info);
    // Returns the number of bytes written, and 0 on refusal.
    return static_cast<int>(sizeof info);
}

HDC CreateCompatibleDC(HDC) {
    if (Faulted("CreateCompatibleDC")) return nullptr;
    ++liveObjects;
    // The argument is ignored. The new context has no pixels until a bitmap is selected, and even
    // then it serves only as a source.
    return new DeviceContext();
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    if (dc == nullptr || object == nullptr || dc->surface != nullptr) return nullptr;
    // Returns the previously selected bitmap, null the first time. The context takes no ownership
    // of the bitmap.
    return std::exchange(dc->bitmap, static_cast<BitmapObject*>(object));
}

BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, DWORD rasterOperation) {
    if (Faulted("StretchBlt")) return FALSE;
    // Negative sizes are refused rather than mirrored, and SRCCOPY is the only operation
    // supported.
    if (destination == nullptr || destination->pixels == nullptr || source == nullptr ||
        source->bitmap == nullptr || rasterOperation != SRCCOPY || width <= 0 || height <= 0 ||
        sourceWidth <= 0 || sourceHeight <= 0) {
        return FALSE;
    }
    const auto& image = source->bitmap->image;
    // Nearest-neighbour scaling; pixels outside either picture are left alone.
    for (int row = 0; row < height; ++row) {
        const int dy = y + row;
        // Nearest source row by integer division, done in 64 bits so row * sourceHeight cannot
        // overflow. For example, a height of 4 from 2 source rows maps rows 0 to 3 to 0, 0, 1, 1.
        const std::int64_t sy = sourceY + static_cast<std::int64_t>(row) * sourceHeight / height;
        if (dy < 0 || dy >= destination->height || sy < 0 || sy >= image.height) continue;
        std::uint16_t* line =
            destination->pixels + static_cast<std::ptrdiff_t>(dy) * destination->pitchPixels;
        // The picture is addressed top row first, with `width` pixels per row.
        const std::uint32_t* from = &image.pixels[static_cast<std::size_t>(sy) * image.width];
        for (int column = 0; column < width; ++column) {
            const int dx = x + column;
            const std::int64_t sx =
                sourceX + static_cast<std::int64_t>(column) * sourceWidth / width;
            if (dx < 0 || dx >= destination->width || sx < 0 || sx >= image.width) continue;
            const std::uint32_t rgb = from[sx];
            line[dx] = platform::PackDisplayColour(static_cast<std::uint8_t>(rgb >> 16),
                                                   static_cast<std::uint8_t>(rgb >> 8),
                                                   static_cast<std::uint8_t>(rgb));
        }
    }
    return TRUE;
}

BOOL DeleteDC(HDC dc) {
    // Surface contexts close only through CloseSurfaceContext, so DeleteDC refuses them.
    if (dc == nullptr || dc->surface != nullptr) return FALSE;
    --liveObjects;
    // A selected bitmap is not freed with its context and still needs DeleteObject.
    delete dc;
    return TRUE;
}

BOOL DeleteObject(HGDIOBJ object) {
    if (object == nullptr) return FALSE;
    --liveObjects;
    // The handle must come from LoadImageA, since it is deleted as a bitmap.
    delete static_cast<BitmapObject*>(object);
    return TRUE;
}
