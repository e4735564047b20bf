// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "data_readers.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "support/scoped_folders.h"
#include "util/byte_order.h"

namespace datatest {

// 54 bytes is the 14-byte file header plus the 40-byte info header; a larger info header is
// accepted because the pixels are found through dataOffset, not after the header.
std::optional<Picture> ReadBmp(const std::string& path) {
    const std::vector<uint8_t> b = ReadFileBytes(path);
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    const uint32_t dataOffset = util::ReadLe32(b.data() + 10);
    const uint32_t headerSize = util::ReadLe32(b.data() + 14);
    if (headerSize < 40) return std::nullopt;
    const int32_t width = static_cast<int32_t>(util::ReadLe32(b.data() + 18));
    const int32_t rawHeight = static_cast<int32_t>(util::ReadLe32(b.data() + 22));
    const uint32_t bits = util::ReadLe16(b.data() + 28),
                   compression = util::ReadLe32(b.data() + 30);
    // A negative height marks rows stored top row first; zero height, other depths and any
    // compression are refused.
    if (width <= 0 || rawHeight == 0 || (bits != 24 && bits != 32) || compression != 0)
        return std::nullopt;
    const bool bottomUp = rawHeight > 0;
    const int height = bottomUp ? rawHeight : -rawHeight;
    // Rows are padded to a multiple of 4 bytes: 3 pixels at 24 bits are 9 bytes, stored in 12.
    const size_t rowBytes = (static_cast<size_t>(width) * (bits / 8) + 3) & ~size_t{3};
    // The whole pixel area is checked against the file size before any pixel is indexed.
    if (dataOffset + rowBytes * height > b.size()) return std::nullopt;
    Picture p;
    p.width = width;
    p.height = height;
    p.pixels.resize(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        // Bottom-up files store the last row first, so file row 0 lands at y = height - 1.
        const int y = bottomUp ? height - 1 - row : row;
        const size_t at = dataOffset + rowBytes * row;
        for (int x = 0; x < width; ++x) {
            const size_t px = at + static_cast<size_t>(x) * (bits / 8);
            // Pixels are stored blue, green, red; the fourth byte of a 32-bit pixel is skipped.
            p.pixels[static_cast<size_t>(y) * width + x] = {b[px + 2], b[px + 1], b[px]};
        }
    }
    return p;
}

std::optional<Wave> ReadWave(const std::string& path) {
    const std::vector<uint8_t> b = ReadFileBytes(path);
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return std::nullopt;
    // The form ends at its size field plus the 8 bytes of the RIFF header, or at the file's end if
    // that comes first; bytes after the form are ignored.
    const size_t end =
        std::min<size_t>(b.size(), 8 + static_cast<size_t>(util::ReadLe32(b.data() + 4)));
    Wave w;
    size_t at = 12;
    while (at + 8 <= end) {
        WaveChunk c{std::string(b.begin() + at, b.begin() + at + 4),
                    util::ReadLe32(b.data() + at + 4), at + 8};
        // A chunk running past the form's end refuses the whole file.
        if (c.offset + c.size > end) return std::nullopt;
        w.chunks.push_back(c);
        // An odd-sized chunk is followed by one pad byte: size 5 with data at 20 puts the next
        // chunk at 26.
        at = c.offset + c.size + (c.size & 1);
    }
    auto find = [&w](const char* id) {
        return std::find_if(w.chunks.begin(), w.chunks.end(),
                            [id](const WaveChunk& c) { return c.id == id; });
    };
    auto fmt = find("fmt "), data = find("data");
    // The first fmt and data chunks are used; fmt needs 16 bytes for the fields read below.
    if (fmt == w.chunks.end() || data == w.chunks.end() || fmt->size < 16) return std::nullopt;
    w.formatTag = static_cast<uint16_t>(util::ReadLe16(b.data() + fmt->offset));
    w.channels = static_cast<uint16_t>(util::ReadLe16(b.data() + fmt->offset + 2));
    w.sampleRate = util::ReadLe32(b.data() + fmt->offset + 4);
    w.bytesPerSecond = util::ReadLe32(b.data() + fmt->offset + 8);
    w.blockAlign = static_cast<uint16_t>(util::ReadLe16(b.data() + fmt->offset + 12));
    w.bitsPerSample = static_cast<uint16_t>(util::ReadLe16(b.data() + fmt->offset + 14));
    // 8-bit samples are unsigned around 128 (0 gives -1, 128 gives 0); 16-bit ones are signed over
    // 32768; other depths leave no samples.
    if (w.bitsPerSample == 8) {
        for (uint32_t i = 0; i < data->size; ++i)
            w.samples.push_back((b[data->offset + i] - 128.0) / 128.0);
    } else if (w.bitsPerSample == 16) {
        for (uint32_t i = 0; i + 1 < data->size; i += 2)
            w.samples.push_back(static_cast<int16_t>(util::ReadLe16(b.data() + data->offset + i)) /
                                32768.0);
    }
    return w;
}

std::optional<Midi> ReadMidi(const std::string& path) {
    const std::vector<uint8_t> b = ReadFileBytes(path);
    // The header chunk's length must be exactly 6 bytes.
    if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd" ||
        util::ReadBe32(b.data() + 4) != 6)
        return std::nullopt;
    Midi m;
    m.format = util::ReadBe16(b.data() + 8);
    m.trackCount = util::ReadBe16(b.data() + 10);
    m.division = util::ReadBe16(b.data() + 12);
    if (m.division & 0x8000) return std::nullopt;  // frame-based timing is not used here

    // Tempo starts at 500000 microseconds per beat; the map holds changes from every track by
    // tick, and a later change at the same tick replaces an earlier one.
    std::map<uint32_t, uint32_t> tempos{{0, 500000}};  // tick -> microseconds per beat
    uint32_t lastTick = 0;
    size_t at = 14;
    for (int t = 0; t < m.trackCount; ++t) {
        if (at + 8 > b.size() || std::string(b.begin() + at, b.begin() + at + 4) != "MTrk")
            return std::nullopt;
        const size_t end = at + 8 + util::ReadBe32(b.data() + at + 4);
        if (end > b.size()) return std::nullopt;
        size_t p = at + 8;
        uint32_t tick = 0;
        uint8_t status = 0;
        bool ended = false;
        // Notes are paired within one track; a second note-on for the same key before its off
        // replaces the start tick.
        std::map<std::pair<int, int>, uint32_t> open;  // (channel, key) -> on tick
        // Up to four bytes of 7 bits each, a set high bit meaning another follows: 0x81 0x00 gives
        // 128; running out or a fourth continued byte fails.
        auto varLen = [&](uint32_t& v) {
            v = 0;
            for (int i = 0; i < 4; ++i) {
                if (p >= end) return false;
                uint8_t c = b[p++];
                v = (v << 7) | (c & 0x7F);
                if (!(c & 0x80)) return true;
            }
            return false;
        };
        while (p < end && !ended) {
            uint32_t delta;
            // A delta must be followed by at least one more byte.
            if (!varLen(delta) || p >= end) return std::nullopt;
            tick += delta;
            // Running status: a data byte reuses the previous status, and a data byte before any
            // status is refused.
            if (b[p] & 0x80) status = b[p++];
            if (status == 0) return std::nullopt;
            if (status == 0xFF) {
                if (p >= end) return std::nullopt;
                uint8_t type = b[p++];
                uint32_t len;
                if (!varLen(len) || p + len > end) return std::nullopt;
                if (type == 0x51 && len == 3) tempos[tick] = util::ReadBe24(b.data() + p);
                // End of track stops the loop; bytes left after it make p differ from end below.
                if (type == 0x2F) ended = true;
                p += len;
            } else if (status == 0xF0 || status == 0xF7) {
                uint32_t len;
                if (!varLen(len) || p + len > end) return std::nullopt;
                p += len;
            } else {
                const int kind = status & 0xF0, channel = status & 0x0F;
                // Program change and channel pressure carry one data byte, the other channel
                // messages two.
                const int size = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
                if (p + size > end) return std::nullopt;
                const int d1 = b[p], d2 = size == 2 ? b[p + 1] : 0;
                p += size;
                // A note-on with velocity 0 counts as a note-off.
                if (kind == 0x90 && d2 > 0) {
                    open[{channel, d1}] = tick;
                } else if (kind == 0x80 || (kind == 0x90 && d2 == 0)) {
                    auto it = open.find({channel, d1});
                    if (it == open.end()) {
                        // A note-off without a note-on clears everyNoteClosed.
                        m.everyNoteClosed = false;
                    } else {
                        m.notes.push_back({t, channel, d1, it->second, tick});
                        open.erase(it);
                    }
                } else if (kind == 0xC0) {
                    m.programs.push_back({channel, d1});
                }
            }
        }
        if (!ended || p != end) m.everyTrackEnded = false;
        if (!open.empty()) m.everyNoteClosed = false;
        // The song's length runs to the latest final tick of any track.
        lastTick = std::max(lastTick, tick);
        at = end;
        ++m.tracksRead;
    }
    // Seconds to the last event, segment by segment through the tempo changes.
    double seconds = 0.0;
    // Changes at or after the last tick add nothing; division 480 at 500000 for 960 ticks gives
    // 960 * 0.5 / 480 = 1.0 second.
    for (auto it = tempos.begin(); it != tempos.end() && it->first < lastTick; ++it) {
        auto next = std::next(it);
        uint32_t until = next == tempos.end() ? lastTick : std::min(next->first, lastTick);
        seconds += (until - it->first) * (it->second / 1e6) / m.division;
    }
    m.seconds = seconds;
    return m;
}

}  // namespace datatest
