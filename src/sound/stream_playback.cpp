// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "sound/stream_playback.h"

#include <algorithm>
#include <cstring>

#include "sound/sound_state.h"

int nextHalf = 0;

namespace {

// 8-bit samples are unsigned, so their silence is the middle value.
unsigned char SilenceValue(const StreamBuffer& stream) {
    return stream.desc.lpwfxFormat->wBitsPerSample == 16 ? 0x00 : 0x80;
}

void ServiceStream(StreamBuffer& stream) {
    stream.buffer->Play(0, 0, DSBPLAY_LOOPING);
    DWORD play = 0;
    // Without a play position there is nothing to decide from; the next service tries again.
    if (stream.buffer->GetCurrentPosition(&play, nullptr) != DS_OK) return;
    if (play >= stream.halfSize && nextHalf == 0) {
        streamRefill(0);
        nextHalf = 1;
    } else if (play <= stream.halfSize && nextHalf == 1) {
        streamRefill(1);
        nextHalf = 0;
    }
}

// Reads up to `count` sample bytes from where the file stands, never past the last whole frame
// of the data: a stray byte at the end would put every later pass out of step by a byte.
DWORD ReadMusic(StreamBuffer& s, unsigned char* target, DWORD count) {
    const DWORD block = std::max<DWORD>(s.desc.lpwfxFormat->nBlockAlign, 1);
    const DWORD end = s.dataSize - s.dataSize % block;
    const DWORD remaining = s.position < end ? end - s.position : 0;
    const DWORD wanted = std::min(count, remaining);
    LONG read = wanted > 0
                    ? mmioRead(s.file, reinterpret_cast<char*>(target), static_cast<LONG>(wanted))
                    : 0;
    if (read < 0) read = 0;  // a failed read is the end of the data
    s.position += static_cast<DWORD>(read);
    return static_cast<DWORD>(read);
}

}  // namespace

int streamControl(int requestedState) {
    if (musicStream == nullptr) return requestedState;
    switch (requestedState) {
        case STREAM_PLAYING:
            ServiceStream(*musicStream);
            return STREAM_PLAYING;
        case STREAM_PAUSED:
        case STREAM_STOPPED:
            musicStream->buffer->Stop();
            return requestedState;
        default:
            return requestedState;
    }
}

void streamRefill(int half) {
    StreamBuffer& s = *musicStream;
    void* bytes = nullptr;
    DWORD locked = 0;
    void* wrapped = nullptr;
    DWORD wrappedBytes = 0;
    const DWORD offset = half == 0 ? 0 : s.halfSize;
    if (s.buffer->Lock(offset, s.halfSize, &bytes, &locked, &wrapped, &wrappedBytes, 0) != DS_OK) {
        return;
    }
    auto* target = static_cast<unsigned char*>(bytes);
    DWORD filled = ReadMusic(s, target, locked);
    // At the end of the data the music starts over in the same half, so a pass follows the
    // last one without a pause. Only data that gives nothing even from its first sample (none
    // at all, or a file that fails to read) leaves silence in the rest of the half.
    while (filled < locked) {
        mmioSeek(s.file, s.dataStart, SEEK_SET);
        s.position = 0;
        const DWORD read = ReadMusic(s, target + filled, locked - filled);
        if (read == 0) {
            std::memset(target + filled, SilenceValue(s), locked - filled);
            break;
        }
        filled += read;
    }
    s.buffer->Unlock(bytes, locked, wrapped, wrappedBytes);
}
