// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The screenshot: a surface written as an uncompressed 24-bit BMP, each pixel widened from 16
// bits to blue, green and red bytes.
#include "graphics/screenshot.h"

#include <cstdint>
#include <cstdio>

#include "base/fatal_error.h"
#include "graphics/display.h"
#include "graphics/display_failure.h"
#include "graphics/surface_descriptor.h"
#include "util/bmp_encoding.h"

// The frame surface keeps the last composed frame, so that frame is what gets saved.
void SaveScreenshot() {
    SaveSurfaceBitmap(FrameSurface, "ScrShot.bmp");
}

void SaveSurfaceBitmap(IDirectDrawSurface* surface, const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    // If the file cannot be opened, the program ends before the surface is touched.
    if (file == nullptr) {
        ReportFatalError("ERROR", "Could not open output file for Bitmap: Screenshot.bmp!");
    }

    ClearSurfaceDescriptor();
    // Width, height and pitch come from this description, taken before the lock, and they size
    // both the header and the rows.
    const HRESULT described = surface->GetSurfaceDesc(&surfaceDescriptor);
    if (described != DD_OK) ReportDirectDrawError(described, "Save Bitmap. Get surface desc.");
    const std::uint32_t width = surfaceDescriptor.dwWidth;
    const std::uint32_t height = surfaceDescriptor.dwHeight;
    const LONG pitch = surfaceDescriptor.lPitch;

    const util::ByteVector header = util::Bmp24Header(width, height, {.pixelsPerMetre = 10000});
    std::fwrite(header.data(), 1, header.size(), file);

    // The extra reference holds the surface across LockWhole, which may restore every surface if
    // it finds one lost.
    surface->AddRef();
    const DDSURFACEDESC& locked = LockWhole(surface);
    const auto* first = static_cast<const std::uint8_t*>(locked.lpSurface);
    util::ByteVector pixels;
    // Only the two 16-bit layouts are converted. Example: 5-6-5 white 0xFFFF gives blue 31*8=248,
    // green 63*4=252 and red 248.
    if (PixelFormatCode == 15 || PixelFormatCode == 16) {
        const bool sixFiveFive = PixelFormatCode == 16;
        pixels = util::Bmp24Rows(width, height, [&](std::uint32_t y, std::uint8_t* bgr) {
            const auto* line = reinterpret_cast<const std::uint16_t*>(
                first + static_cast<std::ptrdiff_t>(y) * pitch);
            for (std::uint32_t x = 0; x < width; ++x, bgr += 3) {
                const std::uint32_t p = line[x];
                bgr[0] = static_cast<std::uint8_t>((p & 31) * 8);
                if (sixFiveFive) {
                    bgr[1] = static_cast<std::uint8_t>(((p >> 5) & 63) * 4);
                    bgr[2] = static_cast<std::uint8_t>(((p >> 11) & 31) * 8);
                } else {
                    bgr[1] = static_cast<std::uint8_t>(((p >> 5) & 31) * 8);
                    bgr[2] = static_cast<std::uint8_t>(((p >> 10) & 31) * 8);
                }
            }
        });
    }
    // Other layouts leave the pixels out and write the headers only.
    const bool written =
        (pixels.empty() || std::fwrite(pixels.data(), 1, pixels.size(), file) == pixels.size()) &&
        std::fflush(file) == 0;
    // A short pixel write or a failed flush ends the program.
    if (!written) ReportFatalError("Bitmap did not Save", "Error!!!");
    // These calls undo the lock and the extra reference taken above.
    surface->Unlock(nullptr);
    surface->Release();
    std::fclose(file);
}
