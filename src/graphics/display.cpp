// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The display device: the exclusive 640x480 16-bit screen with its flip chain, the frame
// surface in system memory, the pixel layout, and taking it all down again.
#include "graphics/display.h"

#include "graphics/bitmap_assets.h"
#include "graphics/display_failure.h"
#include "graphics/surface_descriptor.h"
#include "platform/winapi/window.h"

// Each surface below is null until InitDisplay creates it. The frame composition, text and
// screenshot code reach them directly.
IDirectDrawSurface* PrimarySurface = nullptr;
IDirectDrawSurface* BackBuffer = nullptr;
IDirectDrawSurface* FrameSurface = nullptr;
IDirectDrawSurface* BackgroundSurface = nullptr;
// DetectPixelFormat sets this from the back buffer during InitDisplay. Fades, the pause screen and
// screenshots branch on it.
std::uint8_t PixelFormatCode = 0;
// Every creation, lock and format query shares this one descriptor, and each caller clears it
// first. A reference returned by an earlier LockWhole is overwritten by the next use.
DDSURFACEDESC surfaceDescriptor{};

namespace {

// Null before InitDisplay and after ShutdownDisplay. ShutdownDisplay and CreateOffscreenSurface
// test it to tell whether a device exists.
IDirectDraw2* directDraw = nullptr;

// Releasing and nulling together means a repeated shutdown finds null and skips the slot.
void ReleaseAndClear(IDirectDrawSurface*& surface) {
    if (surface == nullptr) return;
    surface->Release();
    surface = nullptr;
}

// Shifts a colour mask down until its lowest bit is set (at most 32 steps; 0 stays 0).
DWORD NormaliseMask(DWORD mask) {
    // Example: the 5-6-5 green mask 0x07E0 shifts five times to 0x3F, and a zero mask leaves the
    // loop at once.
    for (int i = 0; i < 32 && mask != 0 && (mask & 1u) == 0; ++i) mask >>= 1;
    return mask;
}

}  // namespace

IDirectDraw2* GetDirectDraw() {
    return directDraw;
}

// ReportDirectDrawError never returns, so each step can rely on the objects made before it. The
// display mode comes after the cooperative level, and the back buffer exists before
// DetectPixelFormat reads its layout.
void InitDisplay() {
    IDirectDraw* first = nullptr;
    HRESULT result = DirectDrawCreate(nullptr, &first, nullptr);
    if (result != DD_OK) ReportDirectDrawError(result, "Direct Draw Object Failure");

    result = first->SetCooperativeLevel(GetMainWindow(), DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
    if (result != DD_OK) ReportDirectDrawError(result, "Cooperation Level Failure");

    void* second = nullptr;
    result = first->QueryInterface(IID_IDirectDraw2, &second);
    if (result != DD_OK) ReportDirectDrawError(result, "Query Interface failed");
    // Once the IDirectDraw2 interface is held, the first interface is no longer kept.
    first->Release();
    directDraw = static_cast<IDirectDraw2*>(second);

    result = directDraw->SetDisplayMode(kFrameWidth, kFrameHeight, 16, 0, 0);
    if (result != DD_OK) ReportDirectDrawError(result, "Display Mode Error");

    ClearSurfaceDescriptor();
    surfaceDescriptor.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    // The chain has two back buffers, but only the first attached one is kept in BackBuffer.
    surfaceDescriptor.dwBackBufferCount = 2;
    surfaceDescriptor.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    result = directDraw->CreateSurface(&surfaceDescriptor, &PrimarySurface, nullptr);
    if (result != DD_OK) ReportDirectDrawError(result, "Primary Surface Failure");

    // Nothing can be shown without the back buffer, so a chain without one is as fatal as a
    // primary surface that could not be made.
    DDSCAPS backBufferCaps{DDSCAPS_BACKBUFFER};
    result = PrimarySurface->GetAttachedSurface(&backBufferCaps, &BackBuffer);
    if (result != DD_OK || BackBuffer == nullptr) {
        ReportDirectDrawError(result, "Primary Surface Failure");
    }

    // A picture that fails to load ends the program here, before the pixel layout is read.
    LoadBitmapAssets(&BackgroundSurface);
    PixelFormatCode = DetectPixelFormat();
    // Kind 0 puts the frame surface in system memory.
    FrameSurface = CreateOffscreenSurface(0, kFrameWidth, kFrameHeight);
}

// Bitmap assets are released first, then the display surfaces, and the device last.
void ShutdownDisplay() {
    if (directDraw == nullptr) return;
    ReleaseBitmapAssets(BackgroundSurface);
    ReleaseAndClear(PrimarySurface);
    ReleaseAndClear(FrameSurface);
    ReleaseAndClear(BackBuffer);
    directDraw->Release();
    directDraw = nullptr;
}

IDirectDrawSurface* CreateOffscreenSurface(std::uint8_t kind, int width, int height) {
    ClearSurfaceDescriptor();
    surfaceDescriptor.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    surfaceDescriptor.dwWidth = static_cast<DWORD>(width);
    surfaceDescriptor.dwHeight = static_cast<DWORD>(height);
    surfaceDescriptor.ddsCaps.dwCaps =
        kind == 0 ? DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY : DDSCAPS_OFFSCREENPLAIN;
    IDirectDrawSurface* surface = nullptr;
    // Without a device, DDERR_INVALIDOBJECT takes the same fatal path as a failed creation. A
    // returned pointer therefore always comes from a successful CreateSurface.
    const HRESULT result = directDraw == nullptr
                               ? DDERR_INVALIDOBJECT
                               : directDraw->CreateSurface(&surfaceDescriptor, &surface, nullptr);
    if (result != DD_OK) ReportDirectDrawError(result, "DDraw Surface Creation Failure");
    return surface;
}

std::uint8_t DetectPixelFormat() {
    ClearSurfaceDescriptor();
    surfaceDescriptor.dwFlags = DDSD_PIXELFORMAT;
    // Without a back buffer the cleared descriptor keeps a bit count of 0, which falls to the
    // default and yields 0.
    if (BackBuffer != nullptr) BackBuffer->GetSurfaceDesc(&surfaceDescriptor);
    const DDPIXELFORMAT& format = surfaceDescriptor.ddpfPixelFormat;
    switch (format.dwRGBBitCount) {
        case 16: {
            const DWORD sum = (NormaliseMask(format.dwRBitMask) & 0xFF) +
                              (NormaliseMask(format.dwGBitMask) & 0xFF) +
                              (NormaliseMask(format.dwBBitMask) & 0xFF);
            // Example: 5-5-5 masks 0x7C00, 0x03E0 and 0x001F each normalise to 31, summing to 93,
            // so the code is 15. The 5-6-5 masks give 31+63+31=125, so the code is 16.
            return sum == 93 ? 15 : 16;
        }
        case 24:
            return 24;
        case 32:
            return 32;
        default:
            return 0;
    }
}
