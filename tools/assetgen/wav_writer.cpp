// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include <cstdio>
#include <stdexcept>

#include "det_math.h"
#include "file_writers.h"
#include "util/byte_order.h"

namespace gen {

namespace {
// RIFF chunks must start on even offsets, so an odd-sized chunk gets one zero byte after it; its
// size field still records the unpadded size.
void Pad(Bytes& out, size_t chunkSize) {
    if (chunkSize & 1) out.push_back(0);
}
}  // namespace

// Builds the fmt, LIST/INFO and data chunk bodies separately so each size is known, then joins
// them under one RIFF header whose total is filled in last.
Bytes EncodeWave(const WaveFormat& format, const std::vector<double>& samples,
                 const std::string& title) {
    const uint32_t bytesPerSample = static_cast<uint32_t>(format.bitsPerSample / 8);
    const uint32_t blockAlign = bytesPerSample * static_cast<uint32_t>(format.channels);

    Bytes fmt;
    util::AppendLe16(fmt, 1);  // PCM
    util::AppendLe16(fmt, static_cast<uint32_t>(format.channels));
    util::AppendLe32(fmt, static_cast<uint32_t>(format.sampleRate));
    util::AppendLe32(fmt, static_cast<uint32_t>(format.sampleRate) * blockAlign);
    util::AppendLe16(fmt, blockAlign);
    util::AppendLe16(fmt, static_cast<uint32_t>(format.bitsPerSample));
    // Extended format adds a zero-length extension size field after the PCM fields.
    if (format.extendedFormat) util::AppendLe16(fmt, 0);

    // LIST/INFO with the title (INAM) and the maker (ISFT); strings are zero-terminated.
    Bytes info;
    util::AppendId(info, "INFO");
    auto addText = [&info](const char* id, const std::string& text) {
        util::AppendId(info, id);
        util::AppendLe32(info, static_cast<uint32_t>(text.size() + 1));
        for (char c : text) info.push_back(static_cast<uint8_t>(c));
        info.push_back(0);
        // A title of odd length plus its terminator gives an even count and no pad; an even-length
        // title needs one pad byte.
        Pad(info, text.size() + 1);
    };
    addText("INAM", title);
    addText("ISFT", "Brakmoor data generator");

    Bytes data;
    data.reserve(samples.size() * bytesPerSample);
    // A fixed seed makes the dither, and so the whole file, the same on every run.
    uint32_t ditherState = 0x2545F491u;
    for (double s : samples) {
        s = Clamp(s, -1.0, 1.0);
        if (format.bitsPerSample == 8) {
            ditherState = Hash(ditherState);
            double d1 = Unit(ditherState);
            ditherState = Hash(ditherState);
            double d2 = Unit(ditherState);
            // 8-bit samples are unsigned with silence at 128; the difference of two hashed values
            // is added as dither before rounding.
            double v = s * 127.0 + 128.0 + (d1 - d2);
            data.push_back(static_cast<uint8_t>(Clamp(Floor(v + 0.5), 0.0, 255.0)));
        } else {
            double v = Floor(s * 32767.0 + 0.5);
            // 16-bit samples are signed; masking keeps the two's-complement low two bytes, so -1
            // becomes 0xFFFF.
            util::AppendLe16(data, static_cast<uint32_t>(static_cast<int32_t>(v)) & 0xFFFF);
        }
    }

    Bytes out;
    util::AppendId(out, "RIFF");
    util::AppendLe32(out, 0);  // patched below
    util::AppendId(out, "WAVE");
    util::AppendId(out, "fmt ");
    util::AppendLe32(out, static_cast<uint32_t>(fmt.size()));
    out.insert(out.end(), fmt.begin(), fmt.end());
    util::AppendId(out, "LIST");
    util::AppendLe32(out, static_cast<uint32_t>(info.size()));
    out.insert(out.end(), info.begin(), info.end());
    util::AppendId(out, "data");
    util::AppendLe32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    Pad(out, data.size());
    // The RIFF size counts everything after the 'RIFF' id and size field, pad byte included.
    uint32_t riffSize = static_cast<uint32_t>(out.size() - 8);
    util::StoreLe32(out.data() + 4, riffSize);
    return out;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot create " + path);
    size_t written = std::fwrite(bytes.data(), 1, bytes.size(), f);
    // The file is closed before a short write is reported, so a failure never leaves the handle
    // open.
    if (std::fclose(f) != 0 || written != bytes.size())
        throw std::runtime_error("cannot write " + path);
}

}  // namespace gen
