// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Composing and showing a frame: the background, the sprites and the text lines go onto the
// frame surface, which is copied to the back buffer and flipped. Also the processor's access
// to surfaces, the recovery of lost surfaces, the pause darkening and the menu's fades.
#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "graphics/bitmap_assets.h"
#include "graphics/display.h"
#include "graphics/screen_text.h"
#include "graphics/sprite_drawing.h"
#include "graphics/sprite_sheets.h"
#include "graphics/surface_descriptor.h"
#include "platform/winapi/ddraw_messages.h"

namespace {

constexpr COLORREF kGreen = 0x0000FF00;

// Copies the rows both surfaces have (480 rows of 1280 bytes for display-sized surfaces) from
// `source` to `destination`, each stepping by its own pitch. The row length is read from the
// surfaces at run time on purpose: with a fixed length the compiler inlines each row's copy as
// a string move, which starts slowly on every row and made the whole copy about half again as
// slow as the C library's copy.
// The source is held for the whole copy: a lost surface met while locking the destination
// restores everything, which may put a new background in place of the one being read.
void CopyWholeFrame(IDirectDrawSurface* source, IDirectDrawSurface* destination) {
    source->AddRef();
    const DDSURFACEDESC& sourceDesc = LockWhole(source);
    const auto* from = static_cast<const std::uint8_t*>(sourceDesc.lpSurface);
    const LONG fromPitch = sourceDesc.lPitch;
    const DWORD fromWidth = sourceDesc.dwWidth;
    const DWORD fromHeight = sourceDesc.dwHeight;
    const DDSURFACEDESC& destinationDesc = LockWhole(destination);
    auto* to = static_cast<std::uint8_t*>(destinationDesc.lpSurface);
    const LONG toPitch = destinationDesc.lPitch;
    const std::size_t rowBytes = std::size_t{std::min(fromWidth, destinationDesc.dwWidth)} * 2;
    const DWORD rows = std::min(fromHeight, destinationDesc.dwHeight);
    for (DWORD row = 0; row < rows; ++row) {
        std::memcpy(to + static_cast<std::ptrdiff_t>(row) * toPitch,
                    from + static_cast<std::ptrdiff_t>(row) * fromPitch, rowBytes);
    }
    source->Unlock(nullptr);
    destination->Unlock(nullptr);
    source->Release();
}

// Eight pixels at a time in 16-bit lanes (two 32-bit words' worth per half).
using PixelLanes = std::uint16_t __attribute__((vector_size(16)));
using WordLanes = std::uint32_t __attribute__((vector_size(16)));
constexpr int kPixelsPerStep = 8;

// The high half of a 16 x 16-bit product, lane by lane.
PixelLanes MultiplyHigh(PixelLanes a, std::uint16_t b) {
#if defined(__SSE2__)
    __m128i lanes;
    std::memcpy(&lanes, &a, sizeof lanes);
    const __m128i high = _mm_mulhi_epu16(lanes, _mm_set1_epi16(static_cast<short>(b)));
    PixelLanes result;
    std::memcpy(&result, &high, sizeof result);
    return result;
#else
    PixelLanes result;
    for (int i = 0; i < kPixelsPerStep; ++i) {
        result[i] = static_cast<std::uint16_t>((std::uint32_t{a[i]} * b) >> 16);
    }
    return result;
#endif
}

// Scales each channel c of every pixel to (c x level) div 256 without moving it out of place:
// a channel that sits at bit k, multiplied by level x 256 and shifted down 16, keeps its
// scaled value at bit k once the bits below are masked off (the product of the largest
// channel, 63 x 255 x 8, still fits in 16 bits).
template <std::uint16_t RedMask, std::uint16_t GreenMask>
void FadeRows(const std::uint8_t* from, LONG fromPitch, std::uint8_t* to, LONG toPitch,
              std::uint16_t level) {
    const auto scale = static_cast<std::uint16_t>(level << 8);
    for (int row = 0; row < kDisplayHeight; ++row) {
        const std::uint8_t* source = from + static_cast<std::ptrdiff_t>(row) * fromPitch;
        std::uint8_t* target = to + static_cast<std::ptrdiff_t>(row) * toPitch;
        for (int x = 0; x < kDisplayWidth; x += kPixelsPerStep) {
            PixelLanes p;
            std::memcpy(&p, source + 2 * x, sizeof p);
            const PixelLanes out = (MultiplyHigh(p & RedMask, scale) & RedMask) |
                                   (MultiplyHigh(p & GreenMask, scale) & GreenMask) |
                                   MultiplyHigh(p & 0x001F, scale);
            std::memcpy(target + 2 * x, &out, sizeof out);
        }
    }
}

}  // namespace

DDSURFACEDESC& LockWhole(IDirectDrawSurface* surface) {
    ClearSurfaceDescriptor();
    HRESULT result = surface->Lock(nullptr, &surfaceDescriptor, DDLOCK_WAIT, nullptr);
    if (result == DDERR_SURFACELOST) {
        const HRESULT restored = RestoreSurfaces();
        if (restored != DD_OK) ReportDirectDrawError(restored, "DD_LOCK failed");
        ClearSurfaceDescriptor();
        result = surface->Lock(nullptr, &surfaceDescriptor, DDLOCK_WAIT, nullptr);
    }
    if (result != DD_OK) ReportDirectDrawError(result, "DD_LOCK failed");
    return surfaceDescriptor;
}

HRESULT RestoreSurfaces() {
    if (PrimarySurface == nullptr) return DD_OK;
    const HRESULT result = PrimarySurface->Restore();
    if (result != DD_OK) return result;
    if (FrameSurface != nullptr) FrameSurface->Restore();
    RestoreBitmapAssets();
    return DD_OK;
}

HRESULT FlipFrame() {
    for (;;) {
        const HRESULT result = PrimarySurface->Flip(nullptr, 0);
        if (result == DD_OK) return DD_OK;
        if (result == DDERR_WASSTILLDRAWING) continue;
        if (result == DDERR_SURFACELOST) return RestoreSurfaces();
        return result;
    }
}

void PresentFrame() {
    CopyWholeFrame(FrameSurface, BackBuffer);
}

void CopyToFrame(IDirectDrawSurface* source) {
    CopyWholeFrame(source, FrameSurface);
}

void DrawFrame() {
    CopyToFrame(BackgroundSurface);
    for (const SpriteInstance* instance = RenderListHead(); instance != nullptr;
         instance = instance->next) {
        DrawSprite(instance);
    }
    DrawDiagnostics();
    DrawSurfaceText(515, 0, ScoreText(), kGreen);
    PresentFrame();
    FlipFrame();
}

void FadePresent(int level) {
    if (level < 0 || level > 255) return;
    const DDSURFACEDESC& frameDesc = LockWhole(FrameSurface);
    const auto* from = static_cast<const std::uint8_t*>(frameDesc.lpSurface);
    const LONG fromPitch = frameDesc.lPitch;
    const DDSURFACEDESC& backDesc = LockWhole(BackBuffer);
    auto* to = static_cast<std::uint8_t*>(backDesc.lpSurface);
    const LONG toPitch = backDesc.lPitch;
    const auto scale = static_cast<std::uint16_t>(level);
    if (PixelFormatCode == 16) {
        FadeRows<0xF800, 0x07E0>(from, fromPitch, to, toPitch, scale);
    } else if (PixelFormatCode == 15) {
        FadeRows<0x7C00, 0x03E0>(from, fromPitch, to, toPitch, scale);
    }
    FrameSurface->Unlock(nullptr);
    BackBuffer->Unlock(nullptr);
    FlipFrame();
}

void ShowPauseScreen() {
    const DDSURFACEDESC& frameDesc = LockWhole(FrameSurface);
    auto* pixels = static_cast<std::uint8_t*>(frameDesc.lpSurface);
    const LONG pitch = frameDesc.lPitch;
    // Halving each channel: one shift for two pixels, and a mask that clears the bit each
    // channel passed down into its neighbour.
    const std::uint32_t mask =
        PixelFormatCode == 16 ? 0x7BEF7BEFu : (PixelFormatCode == 15 ? 0x3DEF3DEFu : 0);
    if (mask != 0) {
        for (int row = 0; row < kDisplayHeight; ++row) {
            std::uint8_t* line = pixels + static_cast<std::ptrdiff_t>(row) * pitch;
            for (int x = 0; x < kDisplayWidth; x += kPixelsPerStep) {
                WordLanes words;
                std::memcpy(&words, line + 2 * x, sizeof words);
                words = (words >> 1) & mask;
                std::memcpy(line + 2 * x, &words, sizeof words);
            }
        }
    }
    FrameSurface->Unlock(nullptr);
    DrawSurfaceText(295, 234, "P A U S E D", kGreen);
    PresentFrame();
    FlipFrame();
}
