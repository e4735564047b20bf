// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "util/bmp_encoding.h"

namespace util {

namespace {

void AppendRows(ByteVector& out, std::uint32_t width, std::uint32_t height,
                const BmpRowFiller& fillRow) {
    const std::size_t rowBytes = Bmp24RowBytes(width);
    const std::size_t start = out.size();
    out.resize(start + rowBytes * height, 0);
    for (std::uint32_t y = 0; y < height; ++y) {
        fillRow(y, out.data() + start + rowBytes * (height - 1 - y));
    }
}

}  // namespace

ByteVector Bmp24Header(std::uint32_t width, std::uint32_t height, const BmpHeaderFields& fields) {
    const auto pixelBytes = static_cast<std::uint32_t>(Bmp24RowBytes(width) * height);
    ByteVector out;
    out.reserve(kBmpHeaderBytes);
    // The file header: its id, the file's size, two reserved words, where the pixels start.
    out.push_back('B');
    out.push_back('M');
    AppendLe32(out, static_cast<std::uint32_t>(kBmpHeaderBytes) + pixelBytes);
    AppendLe32(out, 0);
    AppendLe32(out, static_cast<std::uint32_t>(kBmpHeaderBytes));
    // The info header: a positive height says the rows are stored bottom-up.
    AppendLe32(out, 40);
    AppendLe32(out, width);
    AppendLe32(out, height);
    AppendLe16(out, 1);   // planes
    AppendLe16(out, 24);  // bits a pixel
    AppendLe32(out, 0);   // uncompressed
    AppendLe32(out, fields.statesImageSize ? pixelBytes : 0);
    AppendLe32(out, fields.pixelsPerMetre);
    AppendLe32(out, fields.pixelsPerMetre);
    AppendLe32(out, 0);  // colours used: no palette
    AppendLe32(out, 0);  // important colours: all
    return out;
}

ByteVector Bmp24Rows(std::uint32_t width, std::uint32_t height, const BmpRowFiller& fillRow) {
    ByteVector out;
    AppendRows(out, width, height, fillRow);
    return out;
}

ByteVector EncodeBmp24(std::uint32_t width, std::uint32_t height, const BmpHeaderFields& fields,
                       const BmpRowFiller& fillRow) {
    ByteVector out = Bmp24Header(width, height, fields);
    AppendRows(out, width, height, fillRow);
    return out;
}

}  // namespace util
