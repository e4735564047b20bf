#include "platform/engine/cd_track_file.h"

#include <algorithm>
#include <cstdio>

#include "platform/winapi/mmio.h"

namespace platform {

namespace {

std::uint32_t Little32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8) | (std::uint32_t{b[2]} << 16) |
           (std::uint32_t{b[3]} << 24);
}

std::uint16_t Little16(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

// The layout of an open track: the file must start with the RIFF WAVE form, whose "fmt "
// chunk says CD audio, followed by its "data" chunk.
bool ReadLayout(HMMIO file, CdTrackLayout& layout) {
    const LONG fileSize = mmioSeek(file, 0, SEEK_END);
    if (fileSize < 0 || mmioSeek(file, 0, SEEK_SET) != 0) return false;
    MMCKINFO riff{};
    if (mmioDescend(file, &riff, nullptr, 0) != MMSYSERR_NOERROR || riff.ckid != FOURCC_RIFF ||
        riff.fccType != mmioFOURCC('W', 'A', 'V', 'E')) {
        return false;
    }
    MMCKINFO chunk{};
    chunk.ckid = mmioFOURCC('f', 'm', 't', ' ');
    if (mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR) return false;
    char format[16];
    if (chunk.cksize < sizeof format ||
        mmioRead(file, format, sizeof format) != static_cast<LONG>(sizeof format)) {
        return false;
    }
    const bool pcm = Little16(format) == 1;
    const bool cdFormat = Little16(format + 2) == 2 &&
                          Little32(format + 4) == static_cast<std::uint32_t>(kCdFrameRate) &&
                          Little16(format + 12) == 4 && Little16(format + 14) == 16;
    if (!pcm || !cdFormat) return false;
    if (mmioAscend(file, &chunk, 0) != MMSYSERR_NOERROR) return false;
    chunk = MMCKINFO{};
    chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
    if (mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR) return false;
    // A data chunk that claims more than the file holds counts only what is there.
    const std::uint64_t present = std::min<std::uint64_t>(
        chunk.cksize, static_cast<std::uint64_t>(fileSize) - chunk.dwDataOffset);
    layout.dataOffset = chunk.dwDataOffset;
    layout.frames = static_cast<std::uint32_t>(present / 4);
    return layout.frames > 0;
}

}  // namespace

bool ReadCdTrackLayout(const std::string& path, CdTrackLayout& layout) {
    HMMIO file = mmioOpen(path.c_str(), nullptr, MMIO_ALLOCBUF | MMIO_READ);
    if (file == nullptr) return false;
    const bool readable = ReadLayout(file, layout);
    mmioClose(file, 0);
    return readable;
}

std::string CdTrackPath(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "cd/track%02d.wav", number);
    return name;
}

}  // namespace platform
