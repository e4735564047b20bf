// Composing and showing a frame: the background, the sprites and the text lines go onto the
// frame surface, which is copied to the back buffer and flipped. Also the processor's access
// to surfaces, the recovery of lost surfaces, the pause darkening and the menu's fades.
#include <cstring>

#include "graphics/bitmap_assets.h"
#include "graphics/directdraw_messages.h"
#include "graphics/display.h"
#include "graphics/screen_text.h"
#include "graphics/sprite_drawing.h"
#include "graphics/sprite_sheets.h"
#include "graphics/surface_descriptor.h"

namespace {

constexpr int kWordsPerRow = kScreenWidth / 2;
constexpr COLORREF kGreen = 0x0000FF00;

std::uint32_t LoadWord(const std::uint8_t* at) {
    std::uint32_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

void StoreWord(std::uint8_t* at, std::uint32_t word) { std::memcpy(at, &word, sizeof word); }

// Copies 480 rows of 1280 bytes from `source` to `destination`, each stepping by its own pitch.
// The source is held for the whole copy: a lost surface met while locking the destination
// restores everything, which may put a new background in place of the one being read.
void CopyWholeFrame(IDirectDrawSurface* source, IDirectDrawSurface* destination) {
    source->AddRef();
    const DDSURFACEDESC& sourceDesc = LockWhole(source);
    const auto* from = static_cast<const std::uint8_t*>(sourceDesc.lpSurface);
    const LONG fromPitch = sourceDesc.lPitch;
    const DDSURFACEDESC& destinationDesc = LockWhole(destination);
    auto* to = static_cast<std::uint8_t*>(destinationDesc.lpSurface);
    const LONG toPitch = destinationDesc.lPitch;
    for (int row = 0; row < kScreenHeight; ++row) {
        std::memcpy(to + static_cast<std::ptrdiff_t>(row) * toPitch,
                    from + static_cast<std::ptrdiff_t>(row) * fromPitch, kScreenRowBytes);
    }
    source->Unlock(nullptr);
    destination->Unlock(nullptr);
    source->Release();
}

// Scales every channel of two 16-bit pixels by level / 256. Each channel of both pixels is
// multiplied in one go: a channel times 255 stays below 2^16, so the halves never mix.
template <int RedShift, std::uint32_t GreenMask>
std::uint32_t ScalePair(std::uint32_t word, std::uint32_t level) {
    const std::uint32_t red = (((word >> RedShift) & 0x001F001Fu) * level >> 8) & 0x001F001Fu;
    const std::uint32_t green = (((word >> 5) & GreenMask) * level >> 8) & GreenMask;
    const std::uint32_t blue = ((word & 0x001F001Fu) * level >> 8) & 0x001F001Fu;
    return (red << RedShift) | (green << 5) | blue;
}

template <int RedShift, std::uint32_t GreenMask>
void FadeRows(const std::uint8_t* from, LONG fromPitch, std::uint8_t* to, LONG toPitch,
              std::uint32_t level) {
    for (int row = 0; row < kScreenHeight; ++row) {
        const std::uint8_t* source = from + static_cast<std::ptrdiff_t>(row) * fromPitch;
        std::uint8_t* target = to + static_cast<std::ptrdiff_t>(row) * toPitch;
        for (int word = 0; word < kWordsPerRow; ++word) {
            StoreWord(target + 4 * word,
                      ScalePair<RedShift, GreenMask>(LoadWord(source + 4 * word), level));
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

void PresentFrame() { CopyWholeFrame(FrameSurface, BackBuffer); }

void CopyToFrame(IDirectDrawSurface* source) { CopyWholeFrame(source, FrameSurface); }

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
    const auto scale = static_cast<std::uint32_t>(level);
    if (PixelFormatCode == 16) {
        FadeRows<11, 0x003F003Fu>(from, fromPitch, to, toPitch, scale);
    } else if (PixelFormatCode == 15) {
        FadeRows<10, 0x001F001Fu>(from, fromPitch, to, toPitch, scale);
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
        for (int row = 0; row < kScreenHeight; ++row) {
            std::uint8_t* line = pixels + static_cast<std::ptrdiff_t>(row) * pitch;
            for (int word = 0; word < kWordsPerRow; ++word) {
                StoreWord(line + 4 * word, (LoadWord(line + 4 * word) >> 1) & mask);
            }
        }
    }
    FrameSurface->Unlock(nullptr);
    DrawSurfaceText(295, 234, "P A U S E D", kGreen);
    PresentFrame();
    FlipFrame();
}
