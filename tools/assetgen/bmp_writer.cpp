// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "file_writers.h"
#include "util/byte_order.h"

namespace gen {

Bytes EncodeBmp(const Image& image) {
    const uint32_t rowBytes = (static_cast<uint32_t>(image.Width()) * 3 + 3) & ~3u;
    const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(image.Height());
    const uint32_t headerBytes = 14 + 40;
    Bytes out;
    out.reserve(headerBytes + pixelBytes);
    // File header.
    out.push_back('B');
    out.push_back('M');
    util::AppendLe32(out, headerBytes + pixelBytes);
    util::AppendLe32(out, 0);
    util::AppendLe32(out, headerBytes);
    // Info header: positive height means the rows are stored bottom-up.
    util::AppendLe32(out, 40);
    util::AppendLe32(out, static_cast<uint32_t>(image.Width()));
    util::AppendLe32(out, static_cast<uint32_t>(image.Height()));
    util::AppendLe16(out, 1);   // planes
    util::AppendLe16(out, 24);  // bits per pixel
    util::AppendLe32(out, 0);   // BI_RGB
    util::AppendLe32(out, pixelBytes);
    util::AppendLe32(out, 2835);  // 72 dpi
    util::AppendLe32(out, 2835);
    util::AppendLe32(out, 0);
    util::AppendLe32(out, 0);
    for (int y = image.Height() - 1; y >= 0; --y) {
        size_t start = out.size();
        for (int x = 0; x < image.Width(); ++x) {
            const Pixel& p = image.At(x, y);
            out.push_back(p.b);
            out.push_back(p.g);
            out.push_back(p.r);
        }
        while (out.size() - start < rowBytes) out.push_back(0);
    }
    return out;
}

}  // namespace gen
