// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The display device and its surfaces: an exclusive 640x480 16-bit screen with a flip chain of
// a primary surface and two back buffers, plain off-screen surfaces in memory, processor access
// through locks, the fast colour-keyed blit and the flip. Pixels are 16-bit, 5-6-5 unless a test
// selects 5-5-5. Every operation first asks the fault injection (operation names such as
// "IDirectDrawSurface::Lock"), so a test can make it answer any result code.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/winapi/win_types.h"
#include "util/frame_format.h"

struct WindowRecord;
struct DeviceContext;
using HDC = DeviceContext*;

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct DDPIXELFORMAT {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwFourCC;
    DWORD dwRGBBitCount;
    DWORD dwRBitMask;
    DWORD dwGBitMask;
    DWORD dwBBitMask;
    DWORD dwRGBAlphaBitMask;
};

struct DDSCAPS {
    DWORD dwCaps;
};

struct DDCOLORKEY {
    DWORD dwColorSpaceLowValue;
    DWORD dwColorSpaceHighValue;
};

struct DDSURFACEDESC {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwHeight;
    DWORD dwWidth;
    LONG lPitch;
    DWORD dwBackBufferCount;
    DWORD dwRefreshRate;
    void* lpSurface;
    DDCOLORKEY ddckCKSrcBlt;
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS ddsCaps;
};

// Result codes, at their published values.
inline constexpr HRESULT DD_OK = 0;
inline constexpr HRESULT DDERR_GENERIC = ResultCode(0x80004005u);
inline constexpr HRESULT DDERR_INVALIDPARAMS = ResultCode(0x80070057u);
inline constexpr HRESULT DDERR_OUTOFMEMORY = ResultCode(0x8007000Eu);
inline constexpr HRESULT DDERR_INVALIDMODE = ResultCode(0x88760078u);
inline constexpr HRESULT DDERR_INVALIDOBJECT = ResultCode(0x88760082u);
inline constexpr HRESULT DDERR_INVALIDRECT = ResultCode(0x88760096u);
inline constexpr HRESULT DDERR_NOCOLORKEY = ResultCode(0x887600D7u);
inline constexpr HRESULT DDERR_NOTFOUND = ResultCode(0x887600FFu);
inline constexpr HRESULT DDERR_SURFACEBUSY = ResultCode(0x887601AEu);
inline constexpr HRESULT DDERR_SURFACELOST = ResultCode(0x887601C2u);
inline constexpr HRESULT DDERR_WASSTILLDRAWING = ResultCode(0x8876021Cu);
inline constexpr HRESULT DDERR_NOTFLIPPABLE = ResultCode(0x88760246u);
inline constexpr HRESULT DDERR_NOTLOCKED = ResultCode(0x88760248u);
inline constexpr HRESULT DDERR_DCALREADYCREATED = ResultCode(0x8876026Cu);

// Flags and capabilities the game uses.
inline constexpr DWORD DDSCL_FULLSCREEN = 0x1;
inline constexpr DWORD DDSCL_EXCLUSIVE = 0x10;
inline constexpr DWORD DDSD_CAPS = 0x1;
inline constexpr DWORD DDSD_HEIGHT = 0x2;
inline constexpr DWORD DDSD_WIDTH = 0x4;
inline constexpr DWORD DDSD_BACKBUFFERCOUNT = 0x20;
inline constexpr DWORD DDSD_PIXELFORMAT = 0x1000;
inline constexpr DWORD DDSCAPS_BACKBUFFER = 0x4;
inline constexpr DWORD DDSCAPS_COMPLEX = 0x8;
inline constexpr DWORD DDSCAPS_FLIP = 0x10;
inline constexpr DWORD DDSCAPS_FRONTBUFFER = 0x20;
inline constexpr DWORD DDSCAPS_OFFSCREENPLAIN = 0x40;
inline constexpr DWORD DDSCAPS_PRIMARYSURFACE = 0x200;
inline constexpr DWORD DDSCAPS_SYSTEMMEMORY = 0x800;
inline constexpr DWORD DDSCAPS_VIDEOMEMORY = 0x4000;
inline constexpr DWORD DDLOCK_WAIT = 0x1;
inline constexpr DWORD DDBLTFAST_NOCOLORKEY = 0x0;
inline constexpr DWORD DDBLTFAST_SRCCOLORKEY = 0x1;
inline constexpr DWORD DDBLTFAST_WAIT = 0x10;
inline constexpr DWORD DDCKEY_SRCBLT = 0x8;
inline constexpr DWORD DDWAITVB_BLOCKBEGIN = 0x1;
inline constexpr DWORD DDPF_RGB = 0x40;

inline constexpr GUID IID_IDirectDraw2 = {
    0xB3A6F3E0, 0x2B43, 0x11CF, {0xA2, 0xDE, 0x00, 0xAA, 0x00, 0xB9, 0x33, 0x56}};

// One surface: a block of 16-bit pixels with its own pitch (wider than a row, so that code
// which steps by width instead of pitch goes wrong visibly), its capabilities, a source colour
// key and, for the primary surface, the two back buffers of its flip chain. Reference counted:
// Release drops one reference and frees the surface at zero.
class IDirectDrawSurface {
  public:
    HRESULT Lock(RECT* rect, DDSURFACEDESC* desc, DWORD flags, void* event);
    HRESULT Unlock(void* rect);
    HRESULT BltFast(DWORD x, DWORD y, IDirectDrawSurface* source, RECT* sourceRect,
                    DWORD transferFlags);
    HRESULT Flip(IDirectDrawSurface* target, DWORD flags);
    HRESULT GetAttachedSurface(DDSCAPS* caps, IDirectDrawSurface** attached);
    HRESULT GetSurfaceDesc(DDSURFACEDESC* desc);
    HRESULT SetColorKey(DWORD flags, DDCOLORKEY* key);
    HRESULT Restore();
    HRESULT IsLost();
    HRESULT GetDC(HDC* dc);
    HRESULT ReleaseDC(HDC dc);
    DWORD AddRef();
    DWORD Release();

    // --- the stand-in's own view, for the platform layer and tests ---
    int width() const { return width_; }
    int height() const { return height_; }
    int pitchPixels() const { return pitchPixels_; }
    DWORD caps() const { return caps_; }
    bool lost() const { return lost_; }
    bool locked() const { return lockCount_ > 0; }
    std::uint16_t* pixels() { return buffer_.data(); }
    const std::uint16_t* pixels() const { return buffer_.data(); }
    std::uint16_t& At(int x, int y) {
        return buffer_[static_cast<std::size_t>(y) * pitchPixels_ + x];
    }
    // Marks the surface as taken away, as when the user switches away from the exclusive
    // screen. Every access answers DDERR_SURFACELOST until Restore.
    void MarkLost() { lost_ = true; }
    // True when something drew on this (primary) surface since it was last shown.
    bool drawnSinceShown = false;
    // Hands the visible pixels to the host without waiting for the retrace.
    void ShowFront();

    IDirectDrawSurface(int width, int height, DWORD caps);
    ~IDirectDrawSurface();
    IDirectDrawSurface(const IDirectDrawSurface&) = delete;
    IDirectDrawSurface& operator=(const IDirectDrawSurface&) = delete;

  private:
    friend class IDirectDraw2;

    int width_;
    int height_;
    int pitchPixels_;
    DWORD caps_;
    DWORD references_ = 1;
    int lockCount_ = 0;
    bool lost_ = false;
    bool hasColorKey_ = false;
    DDCOLORKEY colorKey_{};
    HDC dc_ = nullptr;
    std::vector<std::uint16_t> buffer_;
    IDirectDrawSurface* backBuffers_[2] = {nullptr, nullptr};
};

// The display device. DirectDrawCreate gives the first interface; QueryInterface for
// IID_IDirectDraw2 gives the one the game keeps. Both are this class.
class IDirectDraw2 {
  public:
    HRESULT SetCooperativeLevel(WindowRecord* window, DWORD flags);
    HRESULT QueryInterface(const GUID& iid, void** object);
    HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel, DWORD refreshRate,
                           DWORD flags);
    HRESULT CreateSurface(DDSURFACEDESC* desc, IDirectDrawSurface** surface, void* outer);
    HRESULT WaitForVerticalBlank(DWORD flags, void* event);
    DWORD AddRef();
    DWORD Release();

  private:
    DWORD references_ = 1;
    DWORD cooperativeFlags_ = 0;
};
using IDirectDraw = IDirectDraw2;

HRESULT DirectDrawCreate(GUID* driver, IDirectDraw** device, void* outer);

namespace platform {

// The display's 16-bit layout. Tests select 5-5-5 before the device is created; the default
// is 5-6-5.
void SelectDisplayLayout(PixelLayout layout);
PixelLayout CurrentDisplayLayout();
// Makes surfaces report this pixel format instead of the 16-bit one (the memory stays 16-bit);
// for tests of displays the game does not know. Cleared by SelectDisplayLayout.
void OverrideReportedPixelFormat(const DDPIXELFORMAT& format);
// The pixel format every surface reports now.
DDPIXELFORMAT ReportedPixelFormat();
// The primary surface of the display, or nullptr when none exists (the replay check values
// hash what it shows).
IDirectDrawSurface* PrimarySurfaceOfDisplay();
// Shows the primary surface if something drew on it since it was last shown. Registered as the
// screen refresh while a primary surface exists.
void ShowPrimaryIfDrawn();
// Every live surface is marked lost, as after a switch away from the exclusive screen.
void LoseAllSurfaces();
// Number of surfaces alive now (for tests of the release paths).
int LiveSurfaceCount();

}  // namespace platform
