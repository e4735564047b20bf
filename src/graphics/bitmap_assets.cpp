// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The eleven pictures: each BMP file becomes a colour-keyed off-screen surface in system memory,
// converted to the display's 16-bit layout once, at load.
#include "graphics/bitmap_assets.h"

#include "base/fatal_error.h"
#include "graphics/display.h"
#include "graphics/display_failure.h"
#include "graphics/surface_descriptor.h"
#include "platform/winapi/gdi.h"
#include "platform/winapi/window.h"

namespace {

// Slots 0 to 9 hold the sprite pictures. Their numbers match the sheet indices the game uses: 0 to
// 2 for the rocks, 3 for the shot, 4 for the ship, and 6 and 7 for the explosions.
constexpr int kSpriteCount = 10;
constexpr int kBackground = -1;

struct Asset {
    const char* path;
    const char* failureText;
    int slot;  // index in the sprite surface table, or kBackground
};

// The load order; restoring and releasing follow it too.
constexpr Asset kAssets[] = {
    {"grp/Backgnd.gfb", "Bitmap Backgnd.gfb did not load", kBackground},
    {"grp/Astbig.gfb", "Bitmap Astbig.gfb did not load", 0},
    {"grp/AstMid.gfb", "Bitmap AstMid.gfb did not load", 1},
    {"grp/AstSm.gfb", "Bitmap AstSm.gfb did not load", 2},
    {"grp/Player.gfb", "Bitmap Player.gfb did not load", 4},
    {"grp/PlayerThrust.gfb", "Bitmap PlayerThrust.gfb did not load", 5},
    {"grp/ExpBig.gfb", "Bitmap ExpBig.gfb did not load", 6},
    {"grp/ExpSm.gfb", "Bitmap ExpSm.gfb did not load", 7},
    {"grp/Shoot.gfb", "Bitmap Shoot.gfb did not load", 3},
    {"grp/MenuFrm.gfb", "Bitmap MenuFrm.gfb did not load", 8},
    {"grp/MenuTxt.gfb", "Bitmap MenuTxt.gfb did not load", 9},
};

IDirectDrawSurface* spriteSurfaces[kSpriteCount] = {};
// This is the caller's background pointer, kept from loading so that restoring can put a reloaded
// surface into it. It is cleared again on release.
IDirectDrawSurface** backgroundSlot = nullptr;

}  // namespace

// Returns null when the file cannot be read as a bitmap or no memory device context can be made.
// Otherwise it returns a surface sized to the bitmap.
IDirectDrawSurface* LoadBitmapSurface(const char* path) {
    auto* bitmap = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), path, IMAGE_BITMAP, 0,
                                                   0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (bitmap == nullptr) return nullptr;
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);

    IDirectDrawSurface* surface = CreateOffscreenSurface(0, info.bmWidth, info.bmHeight);

    HDC memory = CreateCompatibleDC(nullptr);
    if (memory == nullptr) {
        // Nothing is kept of a picture that cannot be copied.
        surface->Release();
        DeleteObject(bitmap);
        return nullptr;
    }
    SelectObject(memory, bitmap);

    // The copy uses the surface's own width and height as read back from its descriptor. With
    // equal source and target sizes, StretchBlt copies pixel for pixel.
    ClearSurfaceDescriptor();
    surface->GetSurfaceDesc(&surfaceDescriptor);
    const int width = static_cast<int>(surfaceDescriptor.dwWidth);
    const int height = static_cast<int>(surfaceDescriptor.dwHeight);

    HDC target = nullptr;
    // When the surface's device context cannot be had, the surface is still returned, without the
    // picture.
    if (surface->GetDC(&target) == DD_OK) {
        StretchBlt(target, 0, 0, width, height, memory, 0, 0, width, height, SRCCOPY);
        surface->ReleaseDC(target);
    }
    DeleteDC(memory);
    DeleteObject(bitmap);

    DDCOLORKEY key{0, 0};
    const HRESULT result = surface->SetColorKey(DDCKEY_SRCBLT, &key);
    // A failed colour key is reported, and the surface is returned all the same.
    if (result != DD_OK) ReportDirectDrawError(result, "DDraw ColorKey Set Failure");
    return surface;
}

void LoadBitmapAssets(IDirectDrawSurface** background) {
    backgroundSlot = background;
    for (const Asset& asset : kAssets) {
        IDirectDrawSurface* surface = LoadBitmapSurface(asset.path);
        // A picture that fails to load is reported as fatal with the asset's own text. Where a
        // loaded surface goes depends only on its table entry.
        if (surface == nullptr) ReportFatalError(asset.failureText, "Error!!!");
        if (asset.slot == kBackground) {
            *background = surface;
        } else {
            spriteSurfaces[asset.slot] = surface;
        }
    }
}

void RestoreBitmapAssets() {
    // Only the background is read from its file again, and only after its surface has been
    // restored; the sprite surfaces are only restored.
    if (backgroundSlot != nullptr && *backgroundSlot != nullptr &&
        (*backgroundSlot)->Restore() == DD_OK) {
        // A background that cannot be read again keeps its restored surface: the slot is
        // never left empty.
        IDirectDrawSurface* fresh = LoadBitmapSurface(kAssets[0].path);
        if (fresh != nullptr) {
            (*backgroundSlot)->Release();
            *backgroundSlot = fresh;
        }
    }
    for (const Asset& asset : kAssets) {
        if (asset.slot == kBackground || spriteSurfaces[asset.slot] == nullptr) continue;
        const HRESULT result = spriteSurfaces[asset.slot]->Restore();
        if (result != DD_OK) ReportDirectDrawError(result, "DDraw Surface Restoration Failure");
    }
}

// Every slot is set back to null after its release, so a second call finds nothing to release.
void ReleaseBitmapAssets(IDirectDrawSurface*& background) {
    if (background != nullptr) {
        background->Release();
        background = nullptr;
    }
    for (const Asset& asset : kAssets) {
        if (asset.slot == kBackground || spriteSurfaces[asset.slot] == nullptr) continue;
        spriteSurfaces[asset.slot]->Release();
        spriteSurfaces[asset.slot] = nullptr;
    }
    backgroundSlot = nullptr;
}

IDirectDrawSurface* GetSpriteSurface(int index) {
    // An index outside 0..9 gives null, as does a slot whose picture is not loaded.
    if (index < 0 || index >= kSpriteCount) return nullptr;
    return spriteSurfaces[index];
}
