// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/engine/bmp_reader.h"

#include "util/byte_order.h"
#include "util/whole_file.h"

namespace platform {

namespace {

// Decodes a BMP held in memory into 0x00RRGGBB pixels, top row first. DecodeBmp reads the header
// through Bytes, a view whose reads past the end give zeros. It then checks the picture's size and
// that its bit depth fits its compression, and takes the palette from between the header and the
// pixel offset. Uncompressed data is decoded only once every row is known to lie in the file;
// run-length data is decoded as far as it goes. ReadBmpFile loads a file capped at kLargestFile
// bytes and hands its bytes to DecodeBmp.
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::size_t kInfoHeaderSize = 40;
// Both sides and the pixel count must pass: 32768 x 512 is exactly kLargestPixelCount and is
// taken, while 32768 x 513 is refused.
constexpr std::int64_t kLargestSide = 32768;
constexpr std::uint64_t kLargestPixelCount = 16u * 1024u * 1024u;
// The largest image at 32 bits a pixel, with room for the headers and the palette: no file the
// decoder takes is larger.
constexpr std::size_t kLargestFile = 4 * kLargestPixelCount + (1u << 20);

// Little-endian reads whose bytes past the end read as 0; callers check the bounds that matter.
class Bytes {
  public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t size() const { return size_; }
    // Testing offset first and then comparing count with the bytes left means offset + count is
    // never summed, so it cannot wrap; Has(size, 0) is true.
    bool Has(std::size_t offset, std::size_t count) const {
        return offset <= size_ && count <= size_ - offset;
    }
    std::uint8_t U8(std::size_t offset) const { return offset < size_ ? data_[offset] : 0; }
    std::uint16_t U16(std::size_t offset) const { return Field<2, util::ReadLe16>(offset); }
    std::uint32_t U32(std::size_t offset) const { return Field<4, util::ReadLe32>(offset); }
    // No bounds check here: callers use it only for ranges that Has or RowsInFile has already
    // checked.
    const std::uint8_t* At(std::size_t offset) const { return data_ + offset; }

  private:
    // Copies the field byte by byte through U8, so a field that runs off the end reads with zero
    // high bytes instead of reading past the data.
    template <std::size_t width, auto read>
    decltype(read(nullptr)) Field(std::size_t offset) const {
        std::uint8_t field[width] = {};
        for (std::size_t i = 0; i < width; ++i) field[i] = U8(offset + i);
        return read(field);
    }

    const std::uint8_t* data_;
    std::size_t size_;
};

// One colour channel described by a bit mask, widened to 8 bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // shift becomes the lowest set bit and bits the length of the run of ones starting there, so a
    // mask with a gap counts only its lowest run; 0x03E0 gives shift 5, bits 5.
    explicit Channel(std::uint32_t m = 0) : mask(m) {
        if (mask == 0) return;
        while (((mask >> shift) & 1u) == 0) ++shift;
        while (shift + bits < 32 && ((mask >> (shift + bits)) & 1u) != 0) ++bits;
    }
    std::uint32_t Extract(std::uint32_t pixel) const {
        if (bits == 0) return 0;
        const std::uint32_t value = (pixel & mask) >> shift;
        // Channels of 8 bits or more keep their top 8 bits; narrower ones are scaled to 0..255
        // with rounding: a 5-bit 16 gives (16 * 255 + 15) / 31 = 132, and 31 gives 255.
        if (bits >= 8) return (value >> (bits - 8)) & 0xFF;
        const std::uint32_t top = (1u << bits) - 1;
        return ((value & top) * 255 + top / 2) / top;
    }
};

struct Header {
    std::int64_t width = 0;
    std::int64_t height = 0;  // positive; topDown tells the order
    bool topDown = false;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t coloursUsed = 0;
    // An absolute byte offset in the file; core headers use 3-byte palette entries, every other
    // header 4-byte ones.
    std::size_t paletteOffset = 0;
    std::size_t paletteEntrySize = 4;
    std::uint32_t masks[3] = {0, 0, 0};
    bool hasMasks = false;
};

std::optional<Header> ReadHeader(const Bytes& bytes) {
    // The 14-byte file header plus the 4-byte size field that starts the next header.
    if (!bytes.Has(0, kFileHeaderSize + 4)) return std::nullopt;
    if (bytes.U8(0) != 'B' || bytes.U8(1) != 'M') return std::nullopt;
    const std::uint32_t headerSize = bytes.U32(kFileHeaderSize);
    // The whole declared header must lie in the data, so every later read inside it is in range.
    if (!bytes.Has(kFileHeaderSize, headerSize)) return std::nullopt;
    const std::size_t h = kFileHeaderSize;
    Header header;
    // Core headers have 16-bit sides and no compression or masks, so they are always bottom-up and
    // uncompressed.
    if (headerSize == kCoreHeaderSize) {
        header.width = bytes.U16(h + 4);
        header.height = bytes.U16(h + 6);
        if (bytes.U16(h + 8) != 1) return std::nullopt;
        header.bitCount = bytes.U16(h + 10);
        header.paletteEntrySize = 3;
        header.paletteOffset = h + headerSize;
        return header;
    }
    // The sizes of the known headers: OS/2 2.x (16 and 64), info (40), V2 (52), V3 (56), V4
    // (108) and V5 (124).
    const bool os2 = headerSize == 16 || headerSize == 64;
    if (!os2 && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 &&
        headerSize != 124) {
        return std::nullopt;
    }
    // Read as signed so that a negative width stays negative and DecodeBmp refuses it.
    header.width = static_cast<std::int32_t>(bytes.U32(h + 4));
    const std::int32_t rawHeight = static_cast<std::int32_t>(bytes.U32(h + 8));
    if (rawHeight == INT32_MIN) return std::nullopt;
    header.topDown = rawHeight < 0;
    header.height = rawHeight < 0 ? -static_cast<std::int64_t>(rawHeight) : rawHeight;
    if (bytes.U16(h + 12) != 1) return std::nullopt;
    header.bitCount = bytes.U16(h + 14);
    // A 16-byte OS/2 header ends before the compression and colours-used fields, so they keep
    // their defaults.
    header.compression = headerSize >= 20 ? bytes.U32(h + 16) : kRgb;
    header.coloursUsed = headerSize >= 36 ? bytes.U32(h + 32) : 0;
    // OS/2 2.x numbers its compressions differently: 3 is Huffman and 4 is 24-bit RLE, neither
    // of which a Windows loader takes.
    if (os2 && header.compression >= kBitFields) return std::nullopt;
    header.paletteOffset = h + headerSize;
    if (header.compression == kBitFields || header.compression == kAlphaBitFields) {
        // Masks start 40 bytes into the header. For a 40-byte header they follow it and push the
        // palette back by 12 or 16 bytes; larger headers hold them inside and were checked
        // already. Only red, green and blue are read; an alpha mask is skipped.
        std::size_t maskOffset = h + 40;
        if (headerSize == kInfoHeaderSize) {
            const std::size_t count = header.compression == kAlphaBitFields ? 4 : 3;
            if (!bytes.Has(maskOffset, count * 4)) return std::nullopt;
            header.paletteOffset += count * 4;
        }
        for (int i = 0; i < 3; ++i) header.masks[i] = bytes.U32(maskOffset + 4 * i);
        header.hasMasks = true;
    }
    return header;
}

std::vector<std::uint32_t> ReadPalette(const Bytes& bytes, const Header& header,
                                       std::size_t pixelOffset, bool& ok) {
    std::vector<std::uint32_t> palette;
    ok = true;
    // Above 8 bits there is no palette: an empty one with ok still true.
    if (header.bitCount > 8) return palette;
    std::size_t count = std::size_t{1} << header.bitCount;
    // A colours-used count is obeyed only when it is smaller than the full 2^bits.
    if (header.coloursUsed != 0 && header.coloursUsed < count) count = header.coloursUsed;
    // The palette ends where the pixels begin; a shorter one than promised keeps what is there.
    std::size_t end = std::min(pixelOffset, bytes.size());
    // Keeps the subtraction below from wrapping when the data ends before the palette would start.
    if (end < header.paletteOffset) end = header.paletteOffset;
    const std::size_t available = (end - header.paletteOffset) / header.paletteEntrySize;
    if (available < count) count = available;
    // An indexed picture with no palette entry at all is refused.
    if (count == 0) {
        ok = false;
        return palette;
    }
    // Sized to the full 2^bits so every index the pixels can hold is in range; entries the file
    // lacks stay black, e.g. 4 bits with 10 colours leaves entries 10 to 15 at 0.
    palette.resize(std::size_t{1} << header.bitCount, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = header.paletteOffset + i * header.paletteEntrySize;
        // Entries are stored blue, green, red (then a spare byte in 4-byte entries).
        palette[i] = (static_cast<std::uint32_t>(bytes.U8(at + 2)) << 16) |
                     (static_cast<std::uint32_t>(bytes.U8(at + 1)) << 8) | bytes.U8(at);
    }
    return palette;
}

// True when the file holds every row an uncompressed image of this header claims.
bool RowsInFile(const Bytes& bytes, const Header& header, std::size_t pixelOffset) {
    // Rows are padded to whole 32-bit words: 3 pixels at 24 bits is 72 bits, (72 + 31) / 32 = 3
    // words, 12 bytes.
    const std::uint64_t stride =
        ((static_cast<std::uint64_t>(header.width) * header.bitCount + 31) / 32) * 4;
    // With at most 16M pixels of at most 32 bits, this stays near 64 MiB plus row padding.
    return bytes.Has(pixelOffset, static_cast<std::size_t>(stride * header.height));
}

// Reads rows that RowsInFile has found in the file.
void DecodeUncompressed(const Bytes& bytes, const Header& header, std::size_t pixelOffset,
                        const std::vector<std::uint32_t>& palette, DecodedImage& image) {
    const std::uint64_t stride =
        ((static_cast<std::uint64_t>(header.width) * header.bitCount + 31) / 32) * 4;
    std::uint32_t masks[3] = {header.masks[0], header.masks[1], header.masks[2]};
    // Without masks 16 bits means 5-5-5 with the top bit unused, and 32 bits ignores the top byte.
    if (!header.hasMasks) {
        if (header.bitCount == 16) {
            masks[0] = 0x7C00;
            masks[1] = 0x03E0;
            masks[2] = 0x001F;
        } else {
            masks[0] = 0xFF0000;
            masks[1] = 0x00FF00;
            masks[2] = 0x0000FF;
        }
    }
    const Channel red(masks[0]);
    const Channel green(masks[1]);
    const Channel blue(masks[2]);
    const int w = image.width;
    for (int row = 0; row < image.height; ++row) {
        // Bottom-up files store the last picture row first.
        const int y = header.topDown ? row : image.height - 1 - row;
        const std::uint8_t* line = bytes.At(pixelOffset + static_cast<std::size_t>(stride * row));
        std::uint32_t* out = &image.pixels[static_cast<std::size_t>(y) * w];
        for (int x = 0; x < w; ++x) {
            switch (header.bitCount) {
                case 1:
                case 2:
                case 4:
                case 8: {
                    const int bits = static_cast<int>(header.bitCount);
                    const int bitPos = x * bits;
                    // Indexed pixels are packed from the most significant bits: at 4 bits, x = 3
                    // is bitPos 12, byte 1, shift 0, the low nibble.
                    const int shift = 8 - bits - (bitPos & 7);
                    const int index = (line[bitPos >> 3] >> shift) & ((1 << bits) - 1);
                    out[x] = palette[static_cast<std::size_t>(index)];
                    break;
                }
                case 16:
                case 32: {
                    const std::uint32_t p = header.bitCount == 16 ? util::ReadLe16(line + 2 * x)
                                                                  : util::ReadLe32(line + 4 * x);
                    out[x] = (red.Extract(p) << 16) | (green.Extract(p) << 8) | blue.Extract(p);
                    break;
                }
                // Only 24 bits reaches here, because DecodeBmp accepts no other uncompressed
                // depth.
                default:  // 24
                    out[x] = (static_cast<std::uint32_t>(line[3 * x + 2]) << 16) |
                             (static_cast<std::uint32_t>(line[3 * x + 1]) << 8) | line[3 * x];
                    break;
            }
        }
    }
}

// Run-length data: pairs of (count, index) runs and escapes for end of line, end of picture,
// a jump, and literal runs padded to a 16-bit boundary. Rows run bottom-up. Pixels that the
// data never reaches stay black; data that ends early simply ends the picture.
void DecodeRunLength(const Bytes& bytes, const Header& header, std::size_t pixelOffset,
                     const std::vector<std::uint32_t>& palette, DecodedImage& image) {
    const bool four = header.compression == kRle4;
    const std::int64_t w = image.width;
    const std::int64_t h = image.height;
    std::int64_t x = 0;
    std::int64_t row = 0;  // counted from the bottom
    auto put = [&](int index) {
        // Runs, jumps and literals can aim past the picture; such pixels are dropped but x still
        // advances.
        if (x < w && row < h) {
            image.pixels[static_cast<std::size_t>((h - 1 - row) * w + x)] =
                palette[static_cast<std::size_t>(index)];
        }
        ++x;
    };
    std::size_t at = pixelOffset;
    // Ends once every row is done or fewer than two bytes remain.
    while (row < h && bytes.Has(at, 2)) {
        const int count = bytes.U8(at);
        const int value = bytes.U8(at + 1);
        at += 2;
        if (count > 0) {
            for (int i = 0; i < count && x < w; ++i) {
                // RLE4 runs alternate the high and low nibble of the value: count 5 of 0x12 gives
                // 1, 2, 1, 2, 1. Indices never exceed the 16 or 256 palette entries.
                put(four ? ((i & 1) == 0 ? value >> 4 : value & 0x0F) : value);
            }
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++row;
        } else if (value == 1) {  // end of picture
            return;
        } else if (value == 2) {  // jump right and up
            if (!bytes.Has(at, 2)) return;
            x += bytes.U8(at);
            row += bytes.U8(at + 1);
            at += 2;
        } else {  // literal run of `value` pixels
            // Bytes the literal occupies: RLE4 packs two pixels to a byte, so 5 pixels take 3
            // bytes.
            const std::size_t length =
                four ? (static_cast<std::size_t>(value) + 1) / 2 : static_cast<std::size_t>(value);
            if (!bytes.Has(at, length)) return;
            for (int i = 0; i < value; ++i) {
                const int byte = bytes.U8(at + (four ? i / 2 : i));
                put(four ? ((i & 1) == 0 ? byte >> 4 : byte & 0x0F) : byte);
            }
            // Skips to the next even byte, so 3 bytes advance 4.
            at += length + (length & 1);
        }
    }
}

}  // namespace

std::optional<DecodedImage> DecodeBmp(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr) return std::nullopt;
    const Bytes bytes(data, size);
    const auto header = ReadHeader(bytes);
    if (!header) return std::nullopt;
    // The side limits come first in the condition, so the product stays below 2^31 and cannot
    // overflow.
    if (header->width <= 0 || header->height <= 0 || header->width > kLargestSide ||
        header->height > kLargestSide ||
        static_cast<std::uint64_t>(header->width * header->height) > kLargestPixelCount) {
        return std::nullopt;
    }
    const std::uint32_t bits = header->bitCount;
    const std::uint32_t compression = header->compression;
    bool layoutOk = false;
    switch (compression) {
        case kRgb:
            layoutOk = bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 ||
                       bits == 24 || bits == 32;
            break;
        case kRle8:
            // Run-length data is taken only bottom-up.
            layoutOk = bits == 8 && !header->topDown;
            break;
        case kRle4:
            layoutOk = bits == 4 && !header->topDown;
            break;
        case kBitFields:
        case kAlphaBitFields:
            layoutOk = bits == 16 || bits == 32;
            break;
        default:
            break;
    }
    if (!layoutOk) return std::nullopt;
    // The file header's pixel offset must lie after the palette's start and inside the data.
    const std::size_t pixelOffset = bytes.U32(10);
    if (pixelOffset < header->paletteOffset || pixelOffset >= size) return std::nullopt;
    bool paletteOk = true;
    const auto palette = ReadPalette(bytes, *header, pixelOffset, paletteOk);
    if (!paletteOk) return std::nullopt;
    // An uncompressed image whose rows the file does not hold is refused before its pixels
    // are made, so a header cannot claim more memory than its file justifies.
    const bool runLength = compression == kRle4 || compression == kRle8;
    if (!runLength && !RowsInFile(bytes, *header, pixelOffset)) return std::nullopt;

    DecodedImage image;
    image.width = static_cast<int>(header->width);
    image.height = static_cast<int>(header->height);
    // Pixels start black, which the run-length decoder relies on for those its data never reaches.
    image.pixels.assign(static_cast<std::size_t>(header->width * header->height), 0);
    if (runLength) {
        DecodeRunLength(bytes, *header, pixelOffset, palette, image);
    } else {
        DecodeUncompressed(bytes, *header, pixelOffset, palette, image);
    }
    return image;
}

std::optional<DecodedImage> ReadBmpFile(const std::string& path) {
    // Any read problem, including a file above kLargestFile, gives nothing.
    const util::WholeFile file = util::ReadWholeFile(path.c_str(), kLargestFile);
    if (file.problem != util::FileProblem::None) return std::nullopt;
    return DecodeBmp(file.bytes.data(), file.bytes.size());
}

}  // namespace platform
