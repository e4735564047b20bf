// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/winapi/mmio.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/fault_injection.h"
#include "util/byte_order.h"

// A file read through a window of bytes: the window is refilled from the disk when a read
// leaves it. A memory file is its own window. `size` is taken once at open; every read and
// seek is held inside it.
struct MmioFile {
    std::FILE* disk = nullptr;
    const char* memory = nullptr;
    std::int64_t size = 0;
    std::int64_t position = 0;
    std::vector<char> window;
    std::int64_t windowStart = 0;
    std::int64_t windowLength = 0;
};

namespace {

constexpr std::size_t kBufferSize = 8192;  // the buffer size of a buffered open

bool Faulted(platform::FaultOperation operation, std::int32_t& code) {
    return platform::TakeFault(operation, code);
}

// Copies up to `count` bytes at the current position; returns how many, or -1 when the disk
// refuses.
LONG ReadBytes(MmioFile& f, char* out, LONG count) {
    const std::int64_t wanted = std::min<std::int64_t>(count, f.size - f.position);
    if (wanted <= 0) return 0;
    if (f.memory != nullptr) {
        std::memcpy(out, f.memory + f.position, static_cast<std::size_t>(wanted));
        f.position += wanted;
        return static_cast<LONG>(wanted);
    }
    std::int64_t done = 0;
    while (done < wanted) {
        const std::int64_t inWindow = f.position - f.windowStart;
        if (inWindow >= 0 && inWindow < f.windowLength) {
            const std::int64_t n = std::min(wanted - done, f.windowLength - inWindow);
            std::memcpy(out + done, f.window.data() + inWindow, static_cast<std::size_t>(n));
            done += n;
            f.position += n;
            continue;
        }
        // Refill the window at the current position; a long read fills the caller directly.
        const std::int64_t rest = wanted - done;
        const bool direct = rest >= static_cast<std::int64_t>(kBufferSize);
        char* target = direct ? out + done : f.window.data();
        const std::int64_t ask =
            direct ? rest : std::min<std::int64_t>(kBufferSize, f.size - f.position);
        if (std::fseek(f.disk, static_cast<long>(f.position), SEEK_SET) != 0) {
            return done > 0 ? static_cast<LONG>(done) : -1;
        }
        const std::size_t got = std::fread(target, 1, static_cast<std::size_t>(ask), f.disk);
        if (direct) {
            done += static_cast<std::int64_t>(got);
            f.position += static_cast<std::int64_t>(got);
            f.windowLength = 0;
        } else {
            f.windowStart = f.position;
            f.windowLength = static_cast<std::int64_t>(got);
        }
        if (got == 0) {
            // The file shrank under us: what is no longer there is the end of the file.
            if (std::ferror(f.disk) != 0 && done == 0) return -1;
            break;
        }
    }
    return static_cast<LONG>(done);
}

bool ReadDword(MmioFile& f, DWORD& value) {
    unsigned char bytes[4];
    if (ReadBytes(f, reinterpret_cast<char*>(bytes), 4) != 4) return false;
    value = util::ReadLe32(bytes);
    return true;
}

bool HasFormType(FOURCC id) {
    return id == FOURCC_RIFF || id == FOURCC_LIST;
}

}  // namespace

HMMIO mmioOpen(const char* fileName, MMIOINFO* info, DWORD) {
    std::int32_t code = 0;
    if (Faulted("mmioOpen", code)) {
        if (info != nullptr) info->wErrorRet = static_cast<UINT>(code);
        return nullptr;
    }
    auto fail = [info](MMRESULT reason) -> HMMIO {
        if (info != nullptr) info->wErrorRet = reason;
        return nullptr;
    };
    if (fileName == nullptr) {
        if (info == nullptr || info->fccIOProc != FOURCC_MEM || info->cchBuffer < 0 ||
            (info->pchBuffer == nullptr && info->cchBuffer > 0)) {
            return fail(MMSYSERR_INVALPARAM);
        }
        auto* file = new MmioFile;
        file->memory = info->pchBuffer != nullptr ? info->pchBuffer : "";
        file->size = info->cchBuffer;
        return file;
    }
    // Only a regular file: a folder opens on this system but reads as an error.
    struct stat about {};
    if (::stat(fileName, &about) != 0) return fail(MMIOERR_FILENOTFOUND);
    if (!S_ISREG(about.st_mode)) return fail(MMIOERR_CANNOTOPEN);
    std::FILE* disk = std::fopen(fileName, "rb");
    if (disk == nullptr) return fail(MMIOERR_CANNOTOPEN);
    long size = -1;
    if (std::fseek(disk, 0, SEEK_END) == 0) size = std::ftell(disk);
    // Offsets in a RIFF file are 32-bit; the reader's positions are signed 32-bit like its
    // results, so larger files are not for it.
    if (size < 0 || size > 0x7FFFFFFF) {
        std::fclose(disk);
        return fail(MMIOERR_CANNOTOPEN);
    }
    auto* file = new MmioFile;
    file->disk = disk;
    file->size = size;
    file->window.resize(kBufferSize);
    return file;
}

MMRESULT mmioClose(HMMIO file, UINT) {
    if (file == nullptr) return MMSYSERR_INVALHANDLE;
    std::int32_t code = 0;
    const bool faulted = Faulted("mmioClose", code);
    // The handle is gone either way, so a failing close never leaks the file.
    if (file->disk != nullptr) std::fclose(file->disk);
    delete file;
    return faulted ? static_cast<MMRESULT>(code) : MMSYSERR_NOERROR;
}

LONG mmioRead(HMMIO file, char* buffer, LONG count) {
    std::int32_t code = 0;
    if (Faulted("mmioRead", code)) return -1;
    if (file == nullptr || count < 0 || (buffer == nullptr && count > 0)) return -1;
    return ReadBytes(*file, buffer, count);
}

LONG mmioSeek(HMMIO file, LONG offset, int origin) {
    std::int32_t code = 0;
    if (Faulted("mmioSeek", code)) return -1;
    if (file == nullptr) return -1;
    std::int64_t base = 0;
    switch (origin) {
        case SEEK_SET:
            base = 0;
            break;
        case SEEK_CUR:
            base = file->position;
            break;
        case SEEK_END:
            base = file->size;
            break;
        default:
            return -1;
    }
    const std::int64_t target = base + offset;
    if (target < 0 || target > file->size) return -1;
    file->position = target;
    return static_cast<LONG>(target);
}

MMRESULT mmioDescend(HMMIO file, MMCKINFO* chunk, const MMCKINFO* parent, UINT flags) {
    std::int32_t code = 0;
    if (Faulted("mmioDescend", code)) return static_cast<MMRESULT>(code);
    if (file == nullptr) return MMSYSERR_INVALHANDLE;
    if (chunk == nullptr) return MMSYSERR_INVALPARAM;

    FOURCC wantedId = chunk->ckid;
    const FOURCC wantedType = chunk->fccType;
    const bool search = (flags & (MMIO_FINDCHUNK | MMIO_FINDRIFF | MMIO_FINDLIST)) != 0;
    if ((flags & MMIO_FINDRIFF) != 0) wantedId = FOURCC_RIFF;
    if ((flags & MMIO_FINDLIST) != 0) wantedId = FOURCC_LIST;
    const bool matchType = (flags & (MMIO_FINDRIFF | MMIO_FINDLIST)) != 0;

    // A parent bounds the search: its data ends at dataOffset + size (the size as written,
    // which may itself be a lie, so the file's end bounds it as well).
    std::int64_t limit = file->size;
    if (parent != nullptr) {
        limit = std::min<std::int64_t>(
            limit, static_cast<std::int64_t>(parent->dwDataOffset) + parent->cksize);
    }

    const std::int64_t start = file->position;
    for (;;) {
        const std::int64_t header = file->position;
        MMCKINFO found{};
        if (header + 8 > limit || !ReadDword(*file, found.ckid) ||
            !ReadDword(*file, found.cksize)) {
            file->position = start;
            return MMIOERR_CHUNKNOTFOUND;
        }
        found.dwDataOffset = static_cast<DWORD>(header + 8);
        if (HasFormType(found.ckid) && !ReadDword(*file, found.fccType)) {
            file->position = start;
            return MMIOERR_CHUNKNOTFOUND;
        }
        const bool idMatches = !search || found.ckid == wantedId;
        const bool typeMatches = !matchType || found.fccType == wantedType;
        if (idMatches && typeMatches) {
            *chunk = found;
            return MMSYSERR_NOERROR;
        }
        // Skip the chunk and its pad byte; a chunk that claims to run past the end of the
        // file ends the search.
        const std::int64_t next =
            static_cast<std::int64_t>(found.dwDataOffset) + found.cksize + (found.cksize & 1u);
        if (next > limit) {
            file->position = start;
            return MMIOERR_CHUNKNOTFOUND;
        }
        file->position = next;
    }
}

MMRESULT mmioAscend(HMMIO file, MMCKINFO* chunk, UINT) {
    std::int32_t code = 0;
    if (Faulted("mmioAscend", code)) return static_cast<MMRESULT>(code);
    if (file == nullptr) return MMSYSERR_INVALHANDLE;
    if (chunk == nullptr) return MMSYSERR_INVALPARAM;
    std::int64_t end = static_cast<std::int64_t>(chunk->dwDataOffset) + chunk->cksize;
    // The pad byte of an odd chunk is skipped when it is there; a file that ends right after
    // the chunk has simply left it out.
    if ((chunk->cksize & 1u) != 0 && end < file->size) ++end;
    if (end > file->size) return MMIOERR_CANNOTSEEK;
    file->position = end;
    return MMSYSERR_NOERROR;
}
