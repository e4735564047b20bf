// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Text and pictures on surfaces: device contexts of surfaces and of memory, the built-in
// bitmap font drawn with a transparent or filled background, bitmaps read from BMP files and
// copied onto a surface in the surface's 16-bit layout. Operations that can fail ask the fault
// injection first ("LoadImageA", "CreateCompatibleDC", "TextOutA", ...).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/bitmap_font.h"
#include "platform/winapi/win_types.h"

class IDirectDrawSurface;
struct DeviceContext;
struct BitmapObject;
using HDC = DeviceContext*;
using HGDIOBJ = void*;
using HBITMAP = BitmapObject*;
using HANDLE = void*;
using COLORREF = DWORD;

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT LR_LOADFROMFILE = 0x10;
inline constexpr UINT LR_CREATEDIBSECTION = 0x2000;
inline constexpr DWORD SRCCOPY = 0x00CC0020;

// How far TextOutA moves the pen for a letter, a digit or a space of the built-in font (thin
// marks take less): what a caption drawn in pieces lays its pieces out by.
inline constexpr int kSystemFontLetterAdvance = platform::kGlyphWidth;

constexpr COLORREF RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}

int SetBkMode(HDC dc, int mode);
COLORREF SetTextColor(HDC dc, COLORREF colour);
BOOL TextOutA(HDC dc, int x, int y, const char* text, int length);
int lstrlenA(const char* text);

// Reads a BMP file whole; nullptr when it cannot be read or is not a picture this loader takes.
HANDLE LoadImageA(void* instance, const char* name, UINT type, int width, int height, UINT flags);
int GetObjectA(HGDIOBJ object, int size, void* out);
HDC CreateCompatibleDC(HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, DWORD rasterOperation);
BOOL DeleteDC(HDC dc);
BOOL DeleteObject(HGDIOBJ object);

namespace platform {

// The device context of a surface, made by the surface's GetDC and ended by its ReleaseDC.
HDC OpenSurfaceContext(IDirectDrawSurface* surface);
void CloseSurfaceContext(HDC dc);

// An 8-bit-per-channel colour in the display's 16-bit layout; black is 0.
std::uint16_t PackDisplayColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// Number of GDI objects (bitmaps and memory contexts) alive now, for tests of the release paths.
int LiveGdiObjectCount();

}  // namespace platform
