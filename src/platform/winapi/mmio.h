// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Buffered reading of RIFF files: open, find a RIFF form or a chunk by its id, step out of a
// chunk past its pad byte, read and seek. The reader never looks outside the file, whatever
// the sizes written in it claim: reads stop at the end of the file and seeks beyond it fail.
// A file can also be a block of memory (an `MMIOINFO` with `fccIOProc` = `FOURCC_MEM`), which
// is how the fuzzing harness drives the reader without touching the disk.
#pragma once

#include <cstdio>  // SEEK_SET, SEEK_CUR, SEEK_END are the seek origins

#include "platform/winapi/win_types.h"

using FOURCC = DWORD;
using MMRESULT = UINT;

struct MmioFile;
using HMMIO = MmioFile*;

constexpr FOURCC mmioFOURCC(char a, char b, char c, char d) {
    return static_cast<FOURCC>(static_cast<BYTE>(a)) |
           (static_cast<FOURCC>(static_cast<BYTE>(b)) << 8) |
           (static_cast<FOURCC>(static_cast<BYTE>(c)) << 16) |
           (static_cast<FOURCC>(static_cast<BYTE>(d)) << 24);
}

inline constexpr FOURCC FOURCC_RIFF = mmioFOURCC('R', 'I', 'F', 'F');
inline constexpr FOURCC FOURCC_LIST = mmioFOURCC('L', 'I', 'S', 'T');
inline constexpr FOURCC FOURCC_MEM = mmioFOURCC('M', 'E', 'M', ' ');

// Results, with their published values.
inline constexpr MMRESULT MMSYSERR_NOERROR = 0;
inline constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
inline constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
inline constexpr MMRESULT MMIOERR_FILENOTFOUND = 257;
inline constexpr MMRESULT MMIOERR_CANNOTOPEN = 259;
inline constexpr MMRESULT MMIOERR_CANNOTREAD = 261;
inline constexpr MMRESULT MMIOERR_CANNOTWRITE = 262;
inline constexpr MMRESULT MMIOERR_CANNOTSEEK = 263;
inline constexpr MMRESULT MMIOERR_CHUNKNOTFOUND = 265;

// Open flags. Files are opened for reading only.
inline constexpr DWORD MMIO_READ = 0x00000000;
inline constexpr DWORD MMIO_ALLOCBUF = 0x00010000;

// Descend flags.
inline constexpr UINT MMIO_FINDCHUNK = 0x0010;
inline constexpr UINT MMIO_FINDRIFF = 0x0020;
inline constexpr UINT MMIO_FINDLIST = 0x0040;

// What a descent found: the chunk's id and size, the form type of a RIFF or LIST chunk, and
// where its data starts in the file (for RIFF and LIST, where the form type stands).
struct MMCKINFO {
    FOURCC ckid;
    DWORD cksize;
    FOURCC fccType;
    DWORD dwDataOffset;
    DWORD dwFlags;
};

// Only what opening a memory file needs: `fccIOProc` = FOURCC_MEM and the bytes. The memory
// is read in place and must outlive the handle. `wErrorRet` receives the reason of a failed
// open.
struct MMIOINFO {
    DWORD dwFlags;
    FOURCC fccIOProc;
    UINT wErrorRet;
    const char* pchBuffer;
    LONG cchBuffer;
};

// Opens `fileName` for buffered reading, or the memory block `info` describes when the name
// is null. Returns null when the file cannot be opened.
HMMIO mmioOpen(const char* fileName, MMIOINFO* info, DWORD flags);
MMRESULT mmioClose(HMMIO file, UINT flags);

// Reads up to `count` bytes; returns how many came (0 at the end of the file), -1 on error.
LONG mmioRead(HMMIO file, char* buffer, LONG count);
// Moves to `offset` from `origin`; returns the new offset, or -1 when the place lies before
// the start or beyond the end of the file.
LONG mmioSeek(HMMIO file, LONG offset, int origin);

// Reads the chunk header at the current position into `chunk`. With MMIO_FINDCHUNK,
// MMIO_FINDRIFF or MMIO_FINDLIST it searches from the current position, skipping chunks,
// for the id in `chunk->ckid` (RIFF or LIST with the form type in `chunk->fccType`),
// without leaving `parent` when one is given. MMIOERR_CHUNKNOTFOUND when there is none.
MMRESULT mmioDescend(HMMIO file, MMCKINFO* chunk, const MMCKINFO* parent, UINT flags);
// Moves to the end of `chunk` and past its pad byte when the size is odd.
// MMIOERR_CANNOTSEEK when that place lies beyond the end of the file.
MMRESULT mmioAscend(HMMIO file, MMCKINFO* chunk, UINT flags);
