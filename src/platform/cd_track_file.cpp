/*
 * Reads the layout of a CD track stored as a RIFF WAVE file. It checks the twelve-byte header,
 * then walks the chunks by their sizes until a "data" chunk that follows an accepted "fmt " chunk.
 * Only PCM, two channels at kCdFrameRate with 4-byte frames of 16-bit samples is accepted. On
 * success the offset of the samples and the count of whole frames go into the layout. CdTrackPath
 * builds the name of a track's file.
 */
#include "platform/cd_track_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace platform {

namespace {

// RIFF stores numbers least significant byte first; for example, bytes 10 00 00 00 give 16.
std::uint32_t Little32(const unsigned char* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

std::uint16_t Little16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

bool IdIs(const unsigned char* p, const char* id) {
    return p[0] == id[0] && p[1] == id[1] && p[2] == id[2] && p[3] == id[3];
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool ReadCdTrackLayout(const std::string& path, CdTrackLayout& layout) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    const std::uintmax_t fileSize = std::filesystem::file_size(path, ec);
    // Twelve bytes hold "RIFF", the RIFF size and "WAVE".
    if (ec || fileSize < 12) return false;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;

    unsigned char header[12];
    if (std::fread(header, 1, 12, file.get()) != 12) return false;
    if (!IdIs(header, "RIFF") || !IdIs(header + 8, "WAVE")) return false;

    bool haveFormat = false;
    std::uint64_t pos = 12;
    // Stops once fewer than eight bytes remain for a chunk header.
    while (fileSize - pos >= 8) {
        unsigned char chunk[8];
        if (std::fseek(file.get(), static_cast<long>(pos), SEEK_SET) != 0 ||
            std::fread(chunk, 1, 8, file.get()) != 8) {
            return false;
        }
        const std::uint64_t size = Little32(chunk + 4);
        const std::uint64_t body = pos + 8;
        if (IdIs(chunk, "fmt ")) {
            unsigned char format[16];
            if (size < 16 || fileSize - body < 16) return false;
            if (std::fread(format, 1, 16, file.get()) != 16) return false;
            const bool pcm = Little16(format) == 1;
            // Checks the channels at offset 2, the rate at 4, the block align at 12 and the bits
            // per sample at 14.
            const bool cdFormat =
                Little16(format + 2) == 2 &&
                Little32(format + 4) == static_cast<std::uint32_t>(kCdFrameRate) &&
                Little16(format + 12) == 4 && Little16(format + 14) == 16;
            if (!pcm || !cdFormat) return false;
            haveFormat = true;
        } else if (IdIs(chunk, "data")) {
            if (!haveFormat) return false;
            // A data chunk cut short by the end of the file counts only the bytes present. For
            // example, a size of 1000 with 600 bytes left gives 150 frames.
            const std::uint64_t present = std::min<std::uint64_t>(size, fileSize - body);
            layout.dataOffset = body;
            layout.frames = static_cast<std::uint32_t>(present / 4);
            return layout.frames > 0;
        }
        // For example, a chunk of size 7 at pos 12 moves the next header to 12 + 8 + 7 + 1 = 28.
        pos = body + size + (size & 1);  // chunks are padded to an even length
    }
    return false;
}

std::string CdTrackPath(int number) {
    char name[32];
    // For example, number 3 gives "cd/track03.wav".
    std::snprintf(name, sizeof name, "cd/track%02d.wav", number);
    return name;
}

}  // namespace platform
