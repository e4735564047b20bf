// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/check_values.h"

#include "platform/host/host.h"
#include "platform/winapi/ddraw.h"
#include "util/check_hash.h"

namespace platform {

std::uint64_t ShownPictureHash() {
    const IDirectDrawSurface* primary = PrimarySurfaceOfDisplay();
    if (primary == nullptr) return 0;
    CheckHash hash;
    // The layout goes in as 565 or 555, so the same pixels give different hashes in the two
    // layouts.
    hash.U32(CurrentDisplayLayout() == PixelLayout::Rgb565 ? 565 : 555);
    hash.I32(primary->width());
    hash.I32(primary->height());
    const std::uint16_t* pixels = primary->pixels();
    for (int row = 0; row < primary->height(); ++row) {
        // Each row starts at row × pitchPixels, but only width pixels of 2 bytes are hashed. For
        // example, width 640 with pitch 648 hashes 1280 bytes and skips 8 padding pixels.
        hash.Block(pixels + static_cast<std::ptrdiff_t>(row) * primary->pitchPixels(),
                   static_cast<std::size_t>(primary->width()) * 2);
    }
    return hash.Value();
}

void ReportCheckValues(std::uint64_t worldHash) {
    host::Current().CheckValues(worldHash, ShownPictureHash());
}

}  // namespace platform
