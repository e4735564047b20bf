// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Reading RIFF WAVE files of PCM samples into sound buffers: an effect whole into a buffer of
// its own size, the music into a two-second looping buffer that is fed on from the file.
// Every failure ends the program with a message that names the step.
#pragma once

#include "platform/winapi/dsound.h"
#include "platform/winapi/mmio.h"

// The reader's context for one file.
struct WaveFile {
    HMMIO file = nullptr;
    WAVEFORMATEX format{};
    MMCKINFO chunk{};  // after waveOpen: the "data" chunk
    MMCKINFO riffChunk{};
};

// A streamed wave file: the open file, its looping buffer and how far it has been read.
// The format the description refers to lives in the record itself, so it lasts as long.
struct StreamBuffer {
    HMMIO file = nullptr;
    DSBUFFERDESC desc{};
    IDirectSoundBuffer* buffer = nullptr;
    DWORD halfSize = 0;
    LONG dataStart = 0;
    DWORD dataSize = 0;
    DWORD position = 0;  // sample bytes read since the last rewind
    WAVEFORMATEX format{};

    StreamBuffer() = default;
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;
};

// The steps of reading a wave file's header, in order; the first one that fails is where
// a file is refused.
enum class WaveStep {
    Ready,        // at the first sample byte
    RiffForm,     // no RIFF form of type "WAVE"
    FormatChunk,  // no "fmt " chunk in it
    FormatRead,   // fewer than 18 format bytes
    FormatTag,    // not PCM
    LeaveFormat,  // cannot step out of the "fmt " chunk
    DataChunk,    // no "data" chunk after it
};

// Walks an open file from its start to the first sample byte, filling `wave`; `result` gets
// the reader's code where one failed. Never ends the program, so the fuzzing harness can
// drive it; waveOpen turns each step into its fatal message.
WaveStep waveReadHeader(WaveFile& wave, MMRESULT& result);

// True when the file, standing at the first sample byte, holds every byte the data chunk
// claims. Leaves the position where it was.
bool waveDataInFile(const WaveFile& wave);

// Opens `fileName` and leaves it at the first sample byte.
void waveOpen(const char* fileName, WaveFile& wave);
// A new effect buffer holding the whole sample data; the file is closed. A data chunk that
// claims more than the file holds is refused before its buffer is made.
IDirectSoundBuffer* waveLoadStatic(const char* fileName);
// A new stream whose buffer holds the first two seconds; the file stays open.
StreamBuffer* waveOpenStream(const char* fileName);
