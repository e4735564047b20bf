// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/wave_builder.h"

Bytes Chunk(const char* id, const Bytes& body, std::int64_t claimedSize) {
    Bytes out;
    util::AppendId(out, id);
    // A negative claimedSize means the body's true size. Any other value is written as it stands,
    // cut to 32 bits, which lets a test make a chunk lie about its length.
    util::AppendLe32(out, static_cast<std::uint32_t>(claimedSize >= 0 ? claimedSize : body.size()));
    out.insert(out.end(), body.begin(), body.end());
    // An odd body gets one zero pad byte that the size field does not count. A 3-byte body gives 8
    // + 3 + 1 = 12 bytes.
    if (body.size() % 2 == 1) out.push_back(0);
    return out;
}

Bytes Riff(const Bytes& chunks, const char* form, std::int64_t claimedSize) {
    Bytes out;
    util::AppendId(out, "RIFF");
    util::AppendLe32(
        out, static_cast<std::uint32_t>(claimedSize >= 0 ? claimedSize : chunks.size() + 4));
    util::AppendId(out, form);
    out.insert(out.end(), chunks.begin(), chunks.end());
    return out;
}

Bytes FormatBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                 bool withExtraSize) {
    Bytes out;
    // The block is the bytes in one frame. Two channels of 16 bits give 4, and the byte rate
    // written next is rate * block, so 44100 * 4 = 176400.
    const auto block = static_cast<std::uint16_t>(channels * bits / 8);
    util::AppendLe16(out, tag);
    util::AppendLe16(out, channels);
    util::AppendLe32(out, rate);
    util::AppendLe32(out, rate * block);
    util::AppendLe16(out, block);
    util::AppendLe16(out, bits);
    if (withExtraSize) util::AppendLe16(out, 0);
    return out;
}

Bytes PcmWave(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const Bytes& data) {
    // Tag 1 marks PCM, and the body is the 16-byte form without the extra-size field.
    return Riff(Join({Chunk("fmt ", FormatBody(1, channels, rate, bits)), Chunk("data", data)}));
}

Bytes Samples16(const std::vector<std::int16_t>& samples) {
    Bytes out;
    out.reserve(samples.size() * 2);
    // Each sample's two's-complement bits are written low byte first.
    for (std::int16_t s : samples) util::AppendLe16(out, static_cast<std::uint16_t>(s));
    return out;
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}
