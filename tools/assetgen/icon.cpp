// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "icon.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "det_math.h"
#include "painters.h"
#include "util/byte_order.h"

namespace gen {

namespace {

// Stars on the disc, in units of the icon's size.
struct Star {
    double x, y, radius, brightness;
};
// Each entry is a centre x, a centre y and a radius, all in units of the icon's size, plus the Mix
// weight of the star colour over the sky, where 1.0 gives pure star colour.
constexpr Star kStars[] = {{0.24, 0.30, 0.012, 1.0}, {0.70, 0.20, 0.010, 0.8},
                           {0.80, 0.62, 0.012, 0.9}, {0.30, 0.78, 0.010, 0.7},
                           {0.16, 0.55, 0.008, 0.6}, {0.56, 0.86, 0.008, 0.6}};

// One sample of the icon at (x, y) in units of its size: colour and coverage.
struct Sample {
    Color color;
    double alpha = 0.0;
};

// Returns either no coverage (alpha 0, black) or full coverage. Soft edges come only from
// PaintIcon averaging many of these samples.
Sample IconSample(double x, double y) {
    Sample s;
    const double dx = x - 0.5, dy = y - 0.5;
    const double r = Sqrt(dx * dx + dy * dy);
    // Outside the disc of radius 0.48 around the centre the sample stays transparent. A pixel
    // corner at (0, 0) has r of about 0.707 and is dropped.
    if (r > 0.48) return s;
    // Deep space, lighter towards the upper left, with a thin bright rim.
    s.alpha = 1.0;
    // The mix weight (x + y) * 0.7 - 0.1 is 0 at the upper left, which gives the lighter blue. It
    // is 0.6 at the centre and clamps to 1 once x + y reaches about 1.57.
    s.color = Mix({34, 40, 86}, {6, 8, 24}, Clamp((x + y) * 0.7 - 0.1, 0.0, 1.0));
    // The rim is the band 0.455 < r <= 0.48, mixed 80% towards pale blue. Stars are mixed in
    // afterwards, so a star that reaches the rim draws over it.
    if (r > 0.455) s.color = Mix(s.color, {110, 150, 220}, 0.8);
    for (const Star& star : kStars) {
        const double sx = x - star.x, sy = y - star.y;
        if (sx * sx + sy * sy < star.radius * star.radius)
            s.color = Mix(s.color, {255, 250, 230}, star.brightness);
    }
    // The ship, nose to the upper right (heading 20 of 32), filling most of the disc.
    const double heading = 20.0;
    // Heading 20 of 32 is 225 degrees. (fx, fy) comes out as about (0.707, -0.707), which points
    // right and up because y grows downwards.
    const double angle = kTwoPi * heading / 32.0;
    const double fx = -Sin(angle), fy = Cos(angle);
    const double ax = Cos(angle), ay = Sin(angle);
    // At 41 units per size, the disc's edge at r = 0.48 lies about 19.7 ship units from the
    // centre.
    const double unitsPerSize = 41.0;  // ship units across the whole icon
    // Subtracting 0.02 from dy moves the ship's origin 0.02 of the size below the disc's centre.
    const double px = dx * unitsPerSize, py = (dy - 0.02) * unitsPerSize;
    const double u = px * ax + py * ay;
    const double v = px * fx + py * fy - 2.5;  // the ship's middle sits a little behind centre
    Color lit;
    // The sky colour is replaced only where ShadeShip returns true. The alpha stays 1 either way,
    // because it was set on entering the disc.
    if (ShadeShip(u, v, heading, lit)) s.color = lit;
    return s;
}

uint8_t Channel(double v) {
    // Clamps to 0..255 and adds 0.5 before truncating, so 95.625 becomes 96.
    return static_cast<uint8_t>(Clamp(v, 0.0, 255.0) + 0.5);
}

// A table-driven CRC, the checksum each PNG chunk ends with. The table is built once, on the first
// call.
uint32_t Crc32(const uint8_t* data, size_t length, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < length; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutChunk(Bytes& out, const char* type, const Bytes& data) {
    // The length field counts only the data bytes. The CRC written last starts at typeAt, so it
    // covers the four type bytes and the data but not the length. type must point at four readable
    // characters.
    util::AppendBe32(out, static_cast<uint32_t>(data.size()));
    const size_t typeAt = out.size();
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(type[i]));
    out.insert(out.end(), data.begin(), data.end());
    util::AppendBe32(out, Crc32(out.data() + typeAt, out.size() - typeAt));
}

// A zlib stream of stored deflate blocks.
Bytes StoredZlib(const Bytes& raw) {
    // The stream is a two-byte zlib header, then the blocks, then the Adler-32 of raw.
    Bytes out{0x78, 0x01};
    size_t at = 0;
    do {
        // A stored block holds at most 65535 bytes. A 262400-byte image therefore needs four full
        // blocks and a last one of 260 bytes.
        const size_t length = std::min<size_t>(raw.size() - at, 65535);
        const bool last = at + length == raw.size();
        // The first byte of a block is 1 for the final block and 0 otherwise. If raw is empty, the
        // do-while still writes one empty final block.
        out.push_back(last ? 1 : 0);
        util::AppendLe16(out, static_cast<uint16_t>(length));
        // The block length and its ones' complement are written little-endian, unlike the rest of
        // the PNG.
        util::AppendLe16(out, static_cast<uint16_t>(~length));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    } while (at < raw.size());
    // Adler-32 over the uncompressed bytes. Taking the modulus at each step keeps a and b below
    // 65521.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    util::AppendBe32(out, (b << 16) | a);
    return out;
}

}  // namespace

IconImage PaintIcon(int size) {
    IconImage icon;
    icon.size = size;
    // The buffer starts zeroed, so pixels with no coverage stay transparent black.
    icon.rgba.resize(static_cast<size_t>(size) * size * 4);
    const int n = 4;  // samples per pixel along each axis
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            Color sum;
            double alpha = 0.0;
            // A 4 by 4 grid of subsamples, placed at 0.125, 0.375, 0.625 and 0.875 of a pixel on
            // each axis.
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    const Sample s =
                        IconSample((px + (i + 0.5) / n) / size, (py + (j + 0.5) / n) / size);
                    sum = sum + s.color * s.alpha;
                    alpha += s.alpha;
                }
            uint8_t* out = &icon.rgba[(static_cast<size_t>(py) * size + px) * 4];
            // The colour is averaged over the covered subsamples only, which gives straight rather
            // than premultiplied alpha. When none are covered, the zeroed RGB stays.
            if (alpha > 0.0) {
                out[0] = Channel(sum.r / alpha);
                out[1] = Channel(sum.g / alpha);
                out[2] = Channel(sum.b / alpha);
            }
            // Alpha is coverage out of 16 subsamples. For example, 6 covered give 255 * 6 / 16 =
            // 95.625, stored as 96.
            out[3] = Channel(255.0 * alpha / (n * n));
        }
    return icon;
}

Bytes EncodePng(const IconImage& icon) {
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    util::AppendBe32(header, static_cast<uint32_t>(icon.size));
    util::AppendBe32(header, static_cast<uint32_t>(icon.size));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    PutChunk(out, "IHDR", header);
    Bytes raw;
    const size_t rowBytes = static_cast<size_t>(icon.size) * 4;
    for (int y = 0; y < icon.size; ++y) {
        // Each row is one filter byte followed by size * 4 pixel bytes. A 256-pixel icon thus
        // gives 256 * 1025 = 262400 bytes.
        raw.push_back(0);  // filter: none
        const auto row = icon.rgba.begin() + static_cast<std::ptrdiff_t>(y * rowBytes);
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }
    PutChunk(out, "IDAT", StoredZlib(raw));
    // IEND has no data: a zero length, then a CRC over its type alone.
    PutChunk(out, "IEND", {});
    return out;
}

std::string EncodeIconSource(const IconImage& icon) {
    std::string text = "// Written by brakmoor_assetgen: the window icon, ARGB words row by row.\n";
    char line[64];
    std::snprintf(line, sizeof line, "constexpr int kWindowIconSize = %d;\n", icon.size);
    text += line;
    text += "constexpr unsigned kWindowIconPixels[] = {\n";
    for (size_t i = 0; i < icon.rgba.size(); i += 4) {
        // The stored RGBA bytes are repacked as alpha, red, green, blue from the high byte down.
        const uint32_t argb = static_cast<uint32_t>(icon.rgba[i + 3]) << 24 |
                              static_cast<uint32_t>(icon.rgba[i]) << 16 |
                              static_cast<uint32_t>(icon.rgba[i + 1]) << 8 | icon.rgba[i + 2];
        // A newline follows every eighth word and a space follows each of the others.
        std::snprintf(line, sizeof line, "0x%08x,%s", argb, (i / 4) % 8 == 7 ? "\n" : " ");
        text += line;
    }
    text += "};\n";
    return text;
}

}  // namespace gen
