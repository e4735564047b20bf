// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The screenshot: a surface written as an uncompressed 24-bit BMP, rows bottom-up, each pixel
// widened from 16 bits to blue, green and red bytes.
#include "graphics/screenshot.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "base/fatal_error.h"
#include "graphics/display.h"
#include "graphics/display_failure.h"
#include "graphics/surface_descriptor.h"

namespace {

void Put16(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::uint8_t* at, std::uint32_t value) {
    Put16(at, value & 0xFFFF);
    Put16(at + 2, value >> 16);
}

}  // namespace

void SaveScreenshot() {
    SaveSurfaceBitmap(FrameSurface, "ScrShot.bmp");
}

void SaveSurfaceBitmap(IDirectDrawSurface* surface, const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        ReportFatalError("ERROR", "Could not open output file for Bitmap: Screenshot.bmp!");
    }

    ClearSurfaceDescriptor();
    const HRESULT described = surface->GetSurfaceDesc(&surfaceDescriptor);
    if (described != DD_OK) ReportDirectDrawError(described, "Save Bitmap. Get surface desc.");
    const std::uint32_t width = surfaceDescriptor.dwWidth;
    const std::uint32_t height = surfaceDescriptor.dwHeight;
    const LONG pitch = surfaceDescriptor.lPitch;

    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height * 3);

    std::uint8_t fileHeader[14] = {'B', 'M'};
    Put32(fileHeader + 2, 3 * (width * height + 18));
    Put32(fileHeader + 10, 54);
    std::uint8_t infoHeader[40] = {};
    Put32(infoHeader + 0, 40);
    Put32(infoHeader + 4, width);
    Put32(infoHeader + 8, height);
    Put16(infoHeader + 12, 1);
    Put16(infoHeader + 14, 24);
    Put32(infoHeader + 24, 10000);
    Put32(infoHeader + 28, 10000);
    std::fwrite(fileHeader, 1, sizeof fileHeader, file);
    std::fwrite(infoHeader, 1, sizeof infoHeader, file);

    surface->AddRef();
    const DDSURFACEDESC& locked = LockWhole(surface);
    const auto* first = static_cast<const std::uint8_t*>(locked.lpSurface);
    if (PixelFormatCode == 15 || PixelFormatCode == 16) {
        const bool sixFiveFive = PixelFormatCode == 16;
        for (std::uint32_t row = 0; row < height; ++row) {
            const auto* line = reinterpret_cast<const std::uint16_t*>(
                first + static_cast<std::ptrdiff_t>(height - 1 - row) * pitch);
            for (std::uint32_t x = 0; x < width; ++x) {
                const std::uint32_t p = line[x];
                pixels.push_back(static_cast<std::uint8_t>((p & 31) * 8));
                if (sixFiveFive) {
                    pixels.push_back(static_cast<std::uint8_t>(((p >> 5) & 63) * 4));
                    pixels.push_back(static_cast<std::uint8_t>(((p >> 11) & 31) * 8));
                } else {
                    pixels.push_back(static_cast<std::uint8_t>(((p >> 5) & 31) * 8));
                    pixels.push_back(static_cast<std::uint8_t>(((p >> 10) & 31) * 8));
                }
            }
        }
    }
    const bool written = std::fwrite(pixels.data(), 1, pixels.size(), file) == pixels.size() &&
                         std::fflush(file) == 0;
    if (!written) ReportFatalError("Bitmap did not Save", "Error!!!");
    surface->Unlock(nullptr);
    surface->Release();
    std::fclose(file);
}
