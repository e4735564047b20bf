// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "sound/wave_loader.h"

#include "base/fatal_error.h"
#include "sound/sound_device.h"
#include "sound/sound_failure.h"
#include "sound/stream_playback.h"
#include "util/byte_order.h"

namespace {

// WAVEFORMATEX up to and including cbSize: 2+2+4+4+2+2+2 = 18 bytes.
constexpr LONG kFormatBytes = 18;

// The fatal end of a load: the file is closed first.
[[noreturn]] void Refuse(HMMIO file, const char* text, const char* caption) {
    // The file is closed before the message, because ReportFatalError does not come back to this
    // function.
    mmioClose(file, 0);
    ReportFatalError(text, caption);
}
[[noreturn]] void RefuseWithCode(HMMIO file, int code, const char* text) {
    mmioClose(file, 0);
    dsReportError(code, text);
}

// Creates a buffer of `bytes` bytes in the file's format and fills it from the file.
IDirectSoundBuffer* CreateFilledBuffer(HMMIO file, DSBUFFERDESC& desc) {
    IDirectSoundBuffer* buffer = nullptr;
    HRESULT result = dsGetDevice()->CreateSoundBuffer(&desc, &buffer, nullptr);
    // Each failure exits through a noreturn call, so `buffer` is never used when it is null.
    if (result != DS_OK) RefuseWithCode(file, result, "CreateSoundBuffer FAILED!!");
    void* bytes = nullptr;
    DWORD locked = 0;
    // Locking from offset 0 over the whole buffer yields one region, so no wrap-around pointers
    // are requested.
    result = buffer->Lock(0, desc.dwBufferBytes, &bytes, &locked, nullptr, nullptr, 0);
    if (result != DS_OK) RefuseWithCode(file, result, "lock SoundBuffer FAILED!!");
    const LONG read = mmioRead(file, static_cast<char*>(bytes), static_cast<LONG>(locked));
    // The file must hold every byte of the buffer from its current position. For the stream, that
    // means at least two seconds of samples, or the load is fatal.
    if (read < 0 || static_cast<DWORD>(read) != locked) {
        Refuse(file, "actual bytes read != bytes locked", "Wave Error");
    }
    buffer->Unlock(bytes, locked, nullptr, 0);
    return buffer;
}

}  // namespace

WaveStep waveReadHeader(WaveFile& w, MMRESULT& result) {
    // Cleared so that no field left over from an earlier use steers the search; MMIO_FINDRIFF
    // matches on fccType.
    w.riffChunk = MMCKINFO{};
    w.riffChunk.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    result = mmioDescend(w.file, &w.riffChunk, nullptr, MMIO_FINDRIFF);
    if (result != MMSYSERR_NOERROR) return WaveStep::RiffForm;

    w.chunk = MMCKINFO{};
    w.chunk.ckid = mmioFOURCC('f', 'm', 't', ' ');
    // Passing the RIFF chunk as parent keeps the search inside the WAVE form.
    result = mmioDescend(w.file, &w.chunk, &w.riffChunk, MMIO_FINDCHUNK);
    if (result != MMSYSERR_NOERROR) return WaveStep::FormatChunk;

    // 18 bytes from the start of the chunk's data, even from a 16-byte PCM format chunk:
    // the extra-size field then holds the next two bytes of the file, which PCM ignores.
    unsigned char raw[kFormatBytes];
    if (mmioRead(w.file, reinterpret_cast<char*>(raw), kFormatBytes) != kFormatBytes) {
        return WaveStep::FormatRead;
    }
    // The fields are decoded byte by byte in little-endian order, so the result does not depend on
    // the host's byte order.
    w.format.wFormatTag = util::ReadLe16(raw);
    w.format.nChannels = util::ReadLe16(raw + 2);
    w.format.nSamplesPerSec = util::ReadLe32(raw + 4);
    w.format.nAvgBytesPerSec = util::ReadLe32(raw + 8);
    w.format.nBlockAlign = util::ReadLe16(raw + 12);
    w.format.wBitsPerSample = util::ReadLe16(raw + 14);
    w.format.cbSize = util::ReadLe16(raw + 16);
    if (w.format.wFormatTag != WAVE_FORMAT_PCM) return WaveStep::FormatTag;

    // Ascending moves the file to the end of the "fmt " chunk, including any pad byte, so the data
    // search starts after it.
    result = mmioAscend(w.file, &w.chunk, 0);
    if (result != MMSYSERR_NOERROR) return WaveStep::LeaveFormat;

    // `chunk` is reused: from here on it describes the data chunk, and its cksize is the sample
    // byte count.
    w.chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
    result = mmioDescend(w.file, &w.chunk, &w.riffChunk, MMIO_FINDCHUNK);
    if (result != MMSYSERR_NOERROR) return WaveStep::DataChunk;
    return WaveStep::Ready;
}

bool waveDataInFile(const WaveFile& w) {
    // Measures the bytes from the first sample to the end of the file. Example: here 44, end 1044
    // gives room for 1000, so a cksize of 1000 passes and 1001 fails.
    const LONG here = mmioSeek(w.file, 0, SEEK_CUR);
    const LONG end = mmioSeek(w.file, 0, SEEK_END);
    // A failed seek counts as no room, and so does a failure to return to the starting position.
    if (here < 0 || end < here || mmioSeek(w.file, here, SEEK_SET) != here) return false;
    return w.chunk.cksize <= static_cast<DWORD>(end - here);
}

void waveOpen(const char* fileName, WaveFile& w) {
    w.file = mmioOpen(fileName, nullptr, MMIO_ALLOCBUF | MMIO_READ);
    if (w.file == nullptr) ReportFatalError(fileName, "Can't open Wav File!!!");
    MMRESULT result = MMSYSERR_NOERROR;
    // Every case except Ready calls a noreturn function, so no case falls through into the next.
    switch (waveReadHeader(w, result)) {
        case WaveStep::Ready:
            return;
        case WaveStep::RiffForm:
            RefuseWithCode(w.file, static_cast<int>(result), "mmioDescend parent Error");
        case WaveStep::FormatChunk:
            RefuseWithCode(w.file, static_cast<int>(result), "mmioDescend child Error");
        case WaveStep::FormatRead:
            Refuse(w.file, "Error reading the format", "Wave Error!!");
        case WaveStep::FormatTag:
            Refuse(w.file, "Error: Not WAVE_FORMAT_PCM", "Wave Error");
        case WaveStep::LeaveFormat:
            RefuseWithCode(w.file, static_cast<int>(result), "mmioAscend Error");
        case WaveStep::DataChunk:
            RefuseWithCode(w.file, static_cast<int>(result), "mmioDesend DataChunk Error");
    }
}

IDirectSoundBuffer* waveLoadStatic(const char* fileName) {
    WaveFile wave;
    waveOpen(fileName, wave);
    // The buffer is as large as the data chunk claims: a claim beyond the end of the file is
    // refused before anything of that size is made, with the message of the short read it
    // would come to.
    if (!waveDataInFile(wave)) Refuse(wave.file, "actual bytes read != bytes locked", "Wave Error");
    DSBUFFERDESC desc{};
    desc.dwSize = kSoundBufferDescSize;
    desc.dwFlags = DSBCAPS_CTRLVOLUME;
    // The buffer holds exactly the data chunk, so one fill loads the whole effect.
    desc.dwBufferBytes = wave.chunk.cksize;
    // Points at the local `wave`, which outlives the CreateSoundBuffer call in CreateFilledBuffer.
    desc.lpwfxFormat = &wave.format;
    IDirectSoundBuffer* buffer = CreateFilledBuffer(wave.file, desc);
    mmioClose(wave.file, 0);
    return buffer;
}

StreamBuffer* waveOpenStream(const char* fileName) {
    auto* stream = new StreamBuffer;
    WaveFile wave;
    waveOpen(fileName, wave);
    stream->file = wave.file;
    // The format is copied into the record because desc.lpwfxFormat must point at storage that
    // lives as long as the stream.
    stream->format = wave.format;
    // The first sample's offset; streamRefill seeks back here to start the music over.
    stream->dataStart = mmioSeek(stream->file, 0, SEEK_CUR);

    stream->desc.dwSize = kSoundBufferDescSize;
    // GETCURRENTPOSITION2 gives ServiceStream an accurate play position to pick the half to refill
    // from.
    stream->desc.dwFlags =
        DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY;
    // Two seconds of sound. Example: a mono 8-bit file at 22050 Hz gives 44100 bytes, so halfSize
    // is 22050.
    stream->desc.dwBufferBytes = 2 * stream->format.nAvgBytesPerSec;
    stream->desc.dwReserved = 0;
    stream->desc.lpwfxFormat = &stream->format;
    stream->buffer = CreateFilledBuffer(stream->file, stream->desc);

    stream->halfSize = stream->desc.dwBufferBytes / 2;
    stream->dataSize = wave.chunk.cksize;
    // The initial fill already consumed dwBufferBytes sample bytes, so ReadMusic counts on from
    // there.
    stream->position = stream->desc.dwBufferBytes;
    // Half 0 is refilled first, once play passes halfSize into the second half.
    nextHalf = 0;
    return stream;
}
