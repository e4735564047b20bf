// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Composing and showing a frame: the background, the sprites and the text lines go onto the
// frame surface, which is copied to the back buffer and flipped. Also the processor's access
// to surfaces, the recovery of lost surfaces, the pause darkening and the menu's fades.
#include <algorithm>
#include <cstring>
#include <optional>

#include "graphics/bitmap_assets.h"
#include "graphics/display.h"
#include "graphics/display_failure.h"
#include "graphics/frame_shading.h"
#include "graphics/screen_text.h"
#include "graphics/sprite_drawing.h"
#include "graphics/sprite_sheets.h"
#include "graphics/surface_descriptor.h"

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

std::optional<PixelLayout> LayoutOfFormat() {
    if (PixelFormatCode == 16) return PixelLayout::Rgb565;
    if (PixelFormatCode == 15) return PixelLayout::Rgb555;
    return std::nullopt;
}

FrameRows RowsOf(const DDSURFACEDESC& desc) {
    return {static_cast<std::uint8_t*>(desc.lpSurface), desc.lPitch};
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
    const FrameRows from = RowsOf(frameDesc);
    const DDSURFACEDESC& backDesc = LockWhole(BackBuffer);
    const FrameRows to = RowsOf(backDesc);
    if (const auto layout = LayoutOfFormat()) {
        FadeFrame(from, to, static_cast<std::uint16_t>(level), *layout);
    }
    FrameSurface->Unlock(nullptr);
    BackBuffer->Unlock(nullptr);
    FlipFrame();
}

void ShowPauseScreen() {
    const auto layout = LayoutOfFormat();
    if (!layout) {
        // A layout it cannot halve: the frame is shown as it is.
        DrawSurfaceText(295, 234, "P A U S E D", kGreen);
        PresentFrame();
        FlipFrame();
        return;
    }
    // The darkened frame goes to the frame surface, which keeps it, and to the back buffer in
    // one pass; the text is then written on both, over the same pixels, instead of a second
    // pass copying the whole frame.
    const DDSURFACEDESC& frameDesc = LockWhole(FrameSurface);
    const FrameRows frame = RowsOf(frameDesc);
    const DDSURFACEDESC& backDesc = LockWhole(BackBuffer);
    HalveFrame(frame, RowsOf(backDesc), *layout);
    FrameSurface->Unlock(nullptr);
    BackBuffer->Unlock(nullptr);
    DrawSurfaceText(295, 234, "P A U S E D", kGreen);
    DrawTextOnSurface(BackBuffer, 295, 234, "P A U S E D", kGreen);
    FlipFrame();
}
