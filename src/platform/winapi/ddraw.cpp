// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/winapi/ddraw.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/engine/screen_refresh.h"
#include "platform/fault_injection.h"
#include "platform/host/host.h"
#include "platform/winapi/ddraw_keyed_blit.h"
#include "platform/winapi/gdi.h"

namespace {

// CreateSurface returns this when a primary surface already exists. The message table lists the
// same code as DDERR_PRIMARYSURFACEALREADYEXISTS.
constexpr HRESULT kPrimaryAlreadyExists = ResultCode(0x88760234u);
// Upper limit for each side of a plain surface in CreateSurface. A side of 16384 is accepted and
// 16385 gets DDERR_INVALIDPARAMS.
constexpr int kLargestSide = 16384;
// Extra pixels at the end of every row: surfaces never have a pitch equal to their row.
constexpr int kRowPadding = 8;

// The layout passed to the host with every presented frame, and the one ReportedPixelFormat
// describes when no override is set. Only SelectDisplayLayout changes it.
PixelLayout selectedLayout = PixelLayout::Rgb565;
// When set, ReportedPixelFormat returns it as it stands instead of building the 16-bit format.
// SelectDisplayLayout clears it, so an override must be applied after the layout is chosen.
std::optional<DDPIXELFORMAT> reportedOverride;
// The single primary surface, or nullptr. CreateSurface sets it and that surface's destructor
// clears it. Lock, BltFast and ReleaseDC compare against it to decide whether to set
// drawnSinceShown.
IDirectDrawSurface* primarySurface = nullptr;

// A function-local static, so the list exists before the first surface constructor runs, whatever
// the order of static initialisation. It holds plain pointers that own no reference: each surface
// adds itself when constructed and removes itself when destroyed.
std::vector<IDirectDrawSurface*>& LiveSurfaces() {
    static std::vector<IDirectDrawSurface*> live;
    return live;
}

// Returns true and copies the injected result into code when the fault injection has one for this
// operation name. Every caller returns that code before any other check or side effect, so an
// injected failure leaves all state and out-parameters unchanged.
bool Faulted(platform::FaultOperation operation, HRESULT& code) {
    std::int32_t injected = 0;
    if (!platform::TakeFault(operation, injected)) return false;
    code = injected;
    return true;
}

}  // namespace

// ---------------------------------------------------------------- surfaces

IDirectDrawSurface::IDirectDrawSurface(int width, int height, DWORD caps)
    : width_(width),
      height_(height),
      pitchPixels_(((width + 1) & ~1) + kRowPadding),
      caps_(caps),
      buffer_(static_cast<std::size_t>(pitchPixels_) * height, 0) {
    // The pitch rounds the width up to even and then adds kRowPadding. A 640-wide surface gets 640
    // + 8 = 648 pixels (1296 bytes) and a 641-wide one gets 642 + 8 = 650. The buffer holds pitch
    // × height pixels, all zero.
    LiveSurfaces().push_back(this);
}

// Releases one reference on each back buffer. CreateSurface made them with a count of 1, so they
// are freed here unless GetAttachedSurface handed out extra references. When this is the primary,
// the global is cleared and the screen refresh registered by CreateSurface is removed.
IDirectDrawSurface::~IDirectDrawSurface() {
    if (dc_ != nullptr) platform::CloseSurfaceContext(dc_);
    for (auto*& back : backBuffers_) {
        if (back != nullptr) back->Release();
        back = nullptr;
    }
    if (primarySurface == this) {
        primarySurface = nullptr;
        platform::SetScreenRefresh(nullptr);
    }
    auto& live = LiveSurfaces();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

DWORD IDirectDrawSurface::AddRef() {
    return ++references_;
}

// At zero the object deletes itself, so the pointer must not be used after a Release that returns
// 0.
DWORD IDirectDrawSurface::Release() {
    const DWORD left = --references_;
    if (left == 0) delete this;
    return left;
}

// The flags and event are ignored. A rect is checked as half-open against the surface bounds, and
// an empty rect is rejected. lpSurface points at the rect's top-left pixel, while lPitch stays the
// whole-surface pitch. For example, rect left 10, top 20 on a 648-pitch surface gives element 20 ×
// 648 + 10 = 12970.
HRESULT IDirectDrawSurface::Lock(RECT* rect, DDSURFACEDESC* desc, DWORD, void*) {
    HRESULT code = DD_OK;
    if (Faulted("IDirectDrawSurface::Lock", code)) return code;
    if (desc == nullptr) return DDERR_INVALIDPARAMS;
    if (lost_) return DDERR_SURFACELOST;
    int left = 0;
    int top = 0;
    if (rect != nullptr) {
        if (rect->left < 0 || rect->top < 0 || rect->right > width_ || rect->bottom > height_ ||
            rect->left >= rect->right || rect->top >= rect->bottom) {
            return DDERR_INVALIDRECT;
        }
        left = rect->left;
        top = rect->top;
    }
    GetSurfaceDesc(desc);
    desc->lpSurface = &At(left, top);
    // Locks nest. Each Lock needs its own Unlock before BltFast or Flip accept the surface again.
    ++lockCount_;
    // Locking the primary counts as drawing on it even if nothing is written.
    if (this == primarySurface) drawnSinceShown = true;
    return DD_OK;
}

HRESULT IDirectDrawSurface::Unlock(void*) {
    HRESULT code = DD_OK;
    if (Faulted("IDirectDrawSurface::Unlock", code)) return code;
    // The rect argument is ignored. Only the count is checked, so an Unlock without a matching
    // Lock fails.
    if (lockCount_ == 0) return DDERR_NOTLOCKED;
    --lockCount_;
    return DD_OK;
}

HRESULT IDirectDrawSurface::BltFast(DWORD x, DWORD y, IDirectDrawSurface* source, RECT* sourceRect,
                                    DWORD transferFlags) {
    HRESULT code = DD_OK;
    if (Faulted("IDirectDrawSurface::BltFast", code)) return code;
    // The checks run in this order: null source, then lost on either side, then locked on either
    // side, then the rectangle.
    if (source == nullptr) return DDERR_INVALIDPARAMS;
    if (lost_ || source->lost_) return DDERR_SURFACELOST;
    if (lockCount_ > 0 || source->lockCount_ > 0) return DDERR_SURFACEBUSY;
    // A null sourceRect means the whole source surface.
    RECT r = sourceRect != nullptr ? *sourceRect : RECT{0, 0, source->width_, source->height_};
    // The fast blit does not clip: the caller hands over a rectangle that fits both surfaces.
    if (r.left < 0 || r.top < 0 || r.right > source->width_ || r.bottom > source->height_ ||
        r.left >= r.right || r.top >= r.bottom) {
        return DDERR_INVALIDRECT;
    }
    // Width and height are held in 64 bits so that x + w cannot overflow. For example, x =
    // 0xFFFFFFFF plus w = 1 compares as 4294967296 and is rejected instead of wrapping.
    const std::int64_t w = r.right - r.left;
    const std::int64_t h = r.bottom - r.top;
    if (static_cast<std::int64_t>(x) + w > width_ || static_cast<std::int64_t>(y) + h > height_) {
        return DDERR_INVALIDRECT;
    }
    const bool keyed = (transferFlags & DDBLTFAST_SRCCOLORKEY) != 0;
    // Only a keyed transfer requires the source to have a key. An unkeyed transfer ignores any key
    // that is set.
    if (keyed && !source->hasColorKey_) return DDERR_NOCOLORKEY;
    // The key bounds are cut to 16 bits. A pixel is copied only when it lies outside the inclusive
    // range [low, high]. With low = high = 0xF81F, only that one value is skipped.
    const std::uint16_t low = static_cast<std::uint16_t>(source->colorKey_.dwColorSpaceLowValue);
    const std::uint16_t high = static_cast<std::uint16_t>(source->colorKey_.dwColorSpaceHighValue);
    // The kind of copy is chosen once for the whole block, not per row or pixel.
    std::uint16_t* to = &At(static_cast<int>(x), static_cast<int>(y));
    const std::uint16_t* from = &source->At(r.left, r.top);
    const std::ptrdiff_t toPitch = pitchPixels_;
    const std::ptrdiff_t fromPitch = source->pitchPixels_;
    if (!keyed) {
        for (std::int64_t row = 0; row < h; ++row, to += toPitch, from += fromPitch) {
            // memmove tolerates overlap within a row when source and destination are the same
            // surface. The byte count is w × 2 because pixels are 16-bit.
            std::memmove(to, from, static_cast<std::size_t>(w) * 2);
        }
    } else if (low == 0 && high == 0) {
        // Both bounds at 0 give the same rule as the general loop below: only pixel value 0 leaves
        // the destination alone. Pitches are passed in pixels, as PixelBlock expects.
        platform::CopyBlockKeyedZero(
            {to, toPitch, from, fromPitch, static_cast<int>(w), static_cast<int>(h)});
    } else {
        for (std::int64_t row = 0; row < h; ++row, to += toPitch, from += fromPitch) {
            for (std::int64_t i = 0; i < w; ++i) {
                if (from[i] < low || from[i] > high) to[i] = from[i];
            }
        }
    }
    // Only the destination's flag is set. Blitting from the primary does not mark it drawn.
    if (this == primarySurface) drawnSinceShown = true;
    return DD_OK;
}

HRESULT IDirectDrawSurface::Flip(IDirectDrawSurface*, DWORD) {
    HRESULT code = DD_OK;
    if (Faulted("IDirectDrawSurface::Flip", code)) return code;
    // The target and flags are ignored. Every check runs before any swap, so a failed Flip changes
    // no buffer.
    if (backBuffers_[0] == nullptr) return DDERR_NOTFLIPPABLE;
    if (lost_) return DDERR_SURFACELOST;
    for (auto* back : backBuffers_) {
        if (back == nullptr) continue;
        if (back->lost_) return DDERR_SURFACELOST;
        if (back->lockCount_ > 0) return DDERR_SURFACEBUSY;
    }
    if (lockCount_ > 0) return DDERR_SURFACEBUSY;
    // The first back buffer becomes visible, the second moves up, the old front goes last.
    std::swap(buffer_, backBuffers_[0]->buffer_);
    if (backBuffers_[1] != nullptr) std::swap(backBuffers_[0]->buffer_, backBuffers_[1]->buffer_);
    // The pitch is passed in bytes. Flip passes true where ShowFront passes false.
    host::Current().PresentFrame(pixels(), pitchPixels_ * 2, selectedLayout, true);
    drawnSinceShown = false;
    return DD_OK;
}

void IDirectDrawSurface::ShowFront() {
    host::Current().PresentFrame(pixels(), pitchPixels_ * 2, selectedLayout, false);
    drawnSinceShown = false;
}

HRESULT IDirectDrawSurface::GetAttachedSurface(DDSCAPS* caps, IDirectDrawSurface** attached) {
    HRESULT code = DD_OK;
    if (Faulted("IDirectDrawSurface::GetAttachedSurface", code)) return code;
    if (caps == nullptr || attached == nullptr) return DDERR_INVALIDPARAMS;
    *attached = nullptr;
    // Only a request for the back buffer is answered. *attached was already set to null, so a
    // not-found result leaves null there.
    if ((caps->dwCaps & DDSCAPS_BACKBUFFER) == 0 || backBuffers_[0] == nullptr) {
        return DDERR_NOTFOUND;
    }
    // The caller receives its own reference and must Release it.
    backBuffers_[0]->AddRef();
    *attached = backBuffers_[0];
    return DD_OK;
}

HRESULT IDirectDrawSurface::GetSurfaceDesc(DDSURFACEDESC* desc) {
    HRESULT code = DD_OK;
    if (Faulted("IDirectDrawSurface::GetSurfaceDesc", code)) return code;
    if (desc == nullptr) return DDERR_INVALIDPARAMS;
    // The caller's dwSize survives the zeroing. Every other field not set below reads as 0,
    // including dwBackBufferCount and lpSurface.
    const DWORD size = desc->dwSize;
    *desc = DDSURFACEDESC{};
    desc->dwSize = size;
    desc->dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc->dwWidth = static_cast<DWORD>(width_);
    desc->dwHeight = static_cast<DWORD>(height_);
    // lPitch is in bytes. A 648-pixel pitch reports 1296.
    desc->lPitch = pitchPixels_ * 2;
    desc->ddsCaps.dwCaps = caps_;
    desc->ddpfPixelFormat = platform::ReportedPixelFormat();
    // The key is copied only when one is set, but dwFlags gains no flag saying so.
    if (hasColorKey_) desc->ddckCKSrcBlt = colorKey_;
    return DD_OK;
}

HRESULT IDirectDrawSurface::SetColorKey(DWORD flags, DDCOLORKEY* key) {
    HRESULT code = DD_OK;
    if (Faulted("IDirectDrawSurface::SetColorKey", code)) return code;
    // Only source-blit keys are accepted. A null key clears any key already set.
    if ((flags & DDCKEY_SRCBLT) == 0) return DDERR_INVALIDPARAMS;
    if (lost_) return DDERR_SURFACELOST;
    hasColorKey_ = key != nullptr;
    if (key != nullptr) colorKey_ = *key;
    return DD_OK;
}

HRESULT IDirectDrawSurface::Restore() {
    HRESULT code = DD_OK;
    if (Faulted("IDirectDrawSurface::Restore", code)) return code;
    // Display memory comes back empty; system memory keeps its pixels.
    const bool displayMemory = (caps_ & DDSCAPS_SYSTEMMEMORY) == 0;
    // A surface that was not lost keeps its pixels whatever its memory type.
    if (lost_ && displayMemory) std::fill(buffer_.begin(), buffer_.end(), 0);
    lost_ = false;
    for (auto* back : backBuffers_) {
        if (back != nullptr && back->lost_) {
            // Lost back buffers are zeroed whatever their caps, and restoring the primary restores
            // them with it.
            std::fill(back->buffer_.begin(), back->buffer_.end(), 0);
            back->lost_ = false;
        }
    }
    return DD_OK;
}

HRESULT IDirectDrawSurface::IsLost() {
    return lost_ ? DDERR_SURFACELOST : DD_OK;
}

HRESULT IDirectDrawSurface::GetDC(HDC* dc) {
    HRESULT code = DD_OK;
    if (Faulted("IDirectDrawSurface::GetDC", code)) return code;
    if (dc == nullptr) return DDERR_INVALIDPARAMS;
    if (lost_) return DDERR_SURFACELOST;
    // Only one DC at a time. ReleaseDC must pass back this same handle, and the destructor closes
    // one that is still open.
    if (dc_ != nullptr) return DDERR_DCALREADYCREATED;
    dc_ = platform::OpenSurfaceContext(this);
    *dc = dc_;
    return DD_OK;
}

HRESULT IDirectDrawSurface::ReleaseDC(HDC dc) {
    HRESULT code = DD_OK;
    if (Faulted("IDirectDrawSurface::ReleaseDC", code)) return code;
    if (dc == nullptr || dc != dc_) return DDERR_INVALIDPARAMS;
    platform::CloseSurfaceContext(dc_);
    dc_ = nullptr;
    // Drawing through a DC marks the primary as drawn only when the DC is released.
    if (this == primarySurface) drawnSinceShown = true;
    return DD_OK;
}

// ---------------------------------------------------------------- the device

HRESULT DirectDrawCreate(GUID* driver, IDirectDraw** device, void*) {
    HRESULT code = DD_OK;
    if (Faulted("DirectDrawCreate", code)) return code;
    // Only the default driver, a null GUID, is accepted. The new device starts with one reference.
    if (device == nullptr || driver != nullptr) return DDERR_INVALIDPARAMS;
    *device = new IDirectDraw2();
    return DD_OK;
}

DWORD IDirectDraw2::AddRef() {
    return ++references_;
}

DWORD IDirectDraw2::Release() {
    const DWORD left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT IDirectDraw2::SetCooperativeLevel(WindowRecord*, DWORD flags) {
    HRESULT code = DD_OK;
    if (Faulted("IDirectDraw2::SetCooperativeLevel", code)) return code;
    // The window is ignored. The flags are only stored; nothing here reads them.
    cooperativeFlags_ = flags;
    return DD_OK;
}

HRESULT IDirectDraw2::QueryInterface(const GUID& iid, void** object) {
    HRESULT code = DD_OK;
    if (Faulted("IDirectDraw2::QueryInterface", code)) return code;
    if (object == nullptr) return DDERR_INVALIDPARAMS;
    // The GUID is compared byte for byte. Only IID_IDirectDraw2 succeeds, and it returns this same
    // object with one more reference.
    if (std::memcmp(&iid, &IID_IDirectDraw2, sizeof iid) != 0) {
        *object = nullptr;
        return ResultCode(0x80004002u);  // no such interface
    }
    AddRef();
    *object = this;
    return DD_OK;
}

HRESULT IDirectDraw2::SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel, DWORD, DWORD) {
    HRESULT code = DD_OK;
    if (Faulted("IDirectDraw2::SetDisplayMode", code)) return code;
    // Only the frame size at 16 bits is accepted. The refresh rate and flags are ignored, and
    // success changes no state.
    if (width != kFrameWidth || height != kFrameHeight || bitsPerPixel != 16) {
        return DDERR_INVALIDMODE;
    }
    return DD_OK;
}

HRESULT IDirectDraw2::CreateSurface(DDSURFACEDESC* desc, IDirectDrawSurface** surface, void*) {
    HRESULT code = DD_OK;
    if (Faulted("IDirectDraw2::CreateSurface", code)) return code;
    if (desc == nullptr || surface == nullptr) return DDERR_INVALIDPARAMS;
    *surface = nullptr;
    // Without DDSD_CAPS the caps count as 0, which always produces a plain surface.
    const DWORD caps = (desc->dwFlags & DDSD_CAPS) != 0 ? desc->ddsCaps.dwCaps : 0;
    if ((caps & DDSCAPS_PRIMARYSURFACE) != 0) {
        if (primarySurface != nullptr) return kPrimaryAlreadyExists;
        DWORD backCount = 0;
        // Back buffers are counted only when FLIP and COMPLEX are both set and
        // DDSD_BACKBUFFERCOUNT is present. Otherwise the primary has no back buffer and Flip
        // answers DDERR_NOTFLIPPABLE.
        if ((caps & (DDSCAPS_FLIP | DDSCAPS_COMPLEX)) == (DDSCAPS_FLIP | DDSCAPS_COMPLEX) &&
            (desc->dwFlags & DDSD_BACKBUFFERCOUNT) != 0) {
            backCount = desc->dwBackBufferCount;
        }
        // backBuffers_ has two slots. A count of 3 is rejected before anything is allocated.
        if (backCount > 2) return DDERR_INVALIDPARAMS;
        // The primary always has the frame size; any width and height in desc are ignored.
        auto* primary = new IDirectDrawSurface(kFrameWidth, kFrameHeight,
                                               caps | DDSCAPS_FRONTBUFFER | DDSCAPS_VIDEOMEMORY);
        for (DWORD i = 0; i < backCount; ++i) {
            primary->backBuffers_[i] = new IDirectDrawSurface(
                kFrameWidth, kFrameHeight, DDSCAPS_BACKBUFFER | DDSCAPS_VIDEOMEMORY);
        }
        primarySurface = primary;
        // From here on, each screen refresh calls ShowPrimaryIfDrawn, until the primary's
        // destructor removes it.
        platform::SetScreenRefresh(platform::ShowPrimaryIfDrawn);
        *surface = primary;
        return DD_OK;
    }
    // Both sizes must be flagged, nonzero and at most kLargestSide. The flags are tested before
    // the values.
    if ((desc->dwFlags & (DDSD_WIDTH | DDSD_HEIGHT)) != (DDSD_WIDTH | DDSD_HEIGHT) ||
        desc->dwWidth == 0 || desc->dwHeight == 0 || desc->dwWidth > kLargestSide ||
        desc->dwHeight > kLargestSide) {
        return DDERR_INVALIDPARAMS;
    }
    // A surface is marked video memory unless system memory was asked for. This decides whether
    // Restore clears it.
    const DWORD memory = (caps & DDSCAPS_SYSTEMMEMORY) != 0 ? 0 : DDSCAPS_VIDEOMEMORY;
    *surface = new IDirectDrawSurface(static_cast<int>(desc->dwWidth),
                                      static_cast<int>(desc->dwHeight), caps | memory);
    return DD_OK;
}

HRESULT IDirectDraw2::WaitForVerticalBlank(DWORD, void*) {
    HRESULT code = DD_OK;
    if (Faulted("IDirectDraw2::WaitForVerticalBlank", code)) return code;
    // The flags and event are ignored; the wait is the host's.
    host::Current().WaitRetrace();
    return DD_OK;
}

// ---------------------------------------------------------------- platform view

namespace platform {

void SelectDisplayLayout(PixelLayout layout) {
    selectedLayout = layout;
    // Clearing the override makes surfaces report the newly chosen layout.
    reportedOverride.reset();
}

PixelLayout CurrentDisplayLayout() {
    return selectedLayout;
}

void OverrideReportedPixelFormat(const DDPIXELFORMAT& format) {
    reportedOverride = format;
}

DDPIXELFORMAT ReportedPixelFormat() {
    if (reportedOverride) return *reportedOverride;
    // Value-initialisation leaves dwFourCC and the alpha mask at 0.
    DDPIXELFORMAT format{};
    format.dwSize = sizeof format;
    format.dwFlags = DDPF_RGB;
    format.dwRGBBitCount = 16;
    // 5-5-5 gives red 0x7C00 and green 0x03E0. Every other layout gets 5-6-5 masks, red 0xF800 and
    // green 0x07E0. Blue is 0x001F in both.
    if (selectedLayout == PixelLayout::Rgb555) {
        format.dwRBitMask = 0x7C00;
        format.dwGBitMask = 0x03E0;
    } else {
        format.dwRBitMask = 0xF800;
        format.dwGBitMask = 0x07E0;
    }
    format.dwBBitMask = 0x001F;
    return format;
}

IDirectDrawSurface* PrimarySurfaceOfDisplay() {
    return primarySurface;
}

void ShowPrimaryIfDrawn() {
    // ShowFront clears drawnSinceShown, so refreshes with no drawing in between present nothing. A
    // lost primary is never shown.
    if (primarySurface != nullptr && primarySurface->drawnSinceShown && !primarySurface->lost()) {
        primarySurface->ShowFront();
    }
}

void LoseAllSurfaces() {
    // Back buffers are in the list too, so they are marked as well. Only the flag changes; pixels
    // stay until Restore.
    for (auto* surface : LiveSurfaces()) surface->MarkLost();
}

int LiveSurfaceCount() {
    return static_cast<int>(LiveSurfaces().size());
}

}  // namespace platform
