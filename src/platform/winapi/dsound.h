// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The sound device as the game uses it: one device, sound buffers in their own PCM format,
// byte-range locks, looped or one-shot play, volume in hundredths of a decibel and duplicate
// voices that share their original's samples. Every buffer that plays is mixed by the
// device's software mixer into the process's audio output (platform/audio_output.h), which
// resamples it to the output rate. Every call that returns a result code can be made to fail
// from a test through platform::InjectFault("IDirectSoundBuffer::Play", ...) and so on.
//
// The main thread changes buffers only while it holds the audio lock, so the mixer on the
// audio thread never sees a half-made change. Lock hands out a private copy of the locked
// bytes and Unlock writes them back under the lock; the mixer never reads bytes that are
// being written.
#pragma once

#include <cstdint>

#include "platform/winapi/win_types.h"
#include "platform/winapi/window.h"

// Result codes, with their published values.
inline constexpr HRESULT DS_OK = 0;
inline constexpr HRESULT DSERR_UNSUPPORTED = ResultCode(0x80004001);
inline constexpr HRESULT DSERR_NOAGGREGATION = ResultCode(0x80040110);
inline constexpr HRESULT DSERR_OUTOFMEMORY = ResultCode(0x8007000E);
inline constexpr HRESULT DSERR_INVALIDPARAM = ResultCode(0x80070057);
inline constexpr HRESULT DSERR_ALLOCATED = ResultCode(0x8878000A);
inline constexpr HRESULT DSERR_CONTROLUNAVAIL = ResultCode(0x8878001E);
inline constexpr HRESULT DSERR_INVALIDCALL = ResultCode(0x88780032);
inline constexpr HRESULT DSERR_PRIOLEVELNEEDED = ResultCode(0x88780046);
inline constexpr HRESULT DSERR_BADFORMAT = ResultCode(0x88780064);
inline constexpr HRESULT DSERR_NODRIVER = ResultCode(0x88780078);
inline constexpr HRESULT DSERR_BUFFERLOST = ResultCode(0x88780096);
inline constexpr HRESULT DSERR_UNINITIALIZED = ResultCode(0x887800AA);

inline constexpr WORD WAVE_FORMAT_PCM = 1;

// The wave format, field for field as a RIFF "fmt " chunk stores it (18 bytes on file).
struct WAVEFORMATEX {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
};

// Buffer capabilities.
inline constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x00000020;
inline constexpr DWORD DSBCAPS_CTRLPAN = 0x00000040;
inline constexpr DWORD DSBCAPS_CTRLVOLUME = 0x00000080;
inline constexpr DWORD DSBCAPS_GETCURRENTPOSITION2 = 0x00010000;

// The buffer description. `dwSize` must be kSoundBufferDescSize, the size of the record in
// the layout the game was written for.
struct DSBUFFERDESC {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwReserved;
    WAVEFORMATEX* lpwfxFormat;
};
inline constexpr DWORD kSoundBufferDescSize = 20;

// Buffer sizes the device accepts.
inline constexpr DWORD DSBSIZE_MIN = 4;
inline constexpr DWORD DSBSIZE_MAX = 0x0FFFFFFF;
// Sample rates the device plays.
inline constexpr DWORD DSBFREQUENCY_MIN = 100;
inline constexpr DWORD DSBFREQUENCY_MAX = 200000;

inline constexpr DWORD DSBPLAY_LOOPING = 0x00000001;
inline constexpr DWORD DSBSTATUS_PLAYING = 0x00000001;
inline constexpr DWORD DSBSTATUS_LOOPING = 0x00000004;

inline constexpr LONG DSBVOLUME_MIN = -10000;
inline constexpr LONG DSBVOLUME_MAX = 0;

inline constexpr DWORD DSSCL_NORMAL = 1;

// Duplicates of one sound that may sound at the same time. A sound fired faster than it plays
// out (an explosion every frame) would otherwise pile up voices until the sum is all noise.
inline constexpr int kMaxLiveDuplicates = 6;

struct GUID;
class SoundMixer;
struct SoundVoice;
void DestroyVoice(SoundVoice* voice);

class IDirectSoundBuffer {
  public:
    // The play position, in bytes from the start of the buffer, of the next frame the mixer
    // will play; the write position is where it is safe to write (one frame later).
    HRESULT GetCurrentPosition(DWORD* playCursor, DWORD* writeCursor);
    // DSBSTATUS_PLAYING, with DSBSTATUS_LOOPING when playing looped; 0 when silent.
    HRESULT GetStatus(DWORD* status);
    // Hands out `bytes` bytes from `offset` (wrapping to the start when they run past the
    // end: the second part then comes in `ptr2`/`bytes2`). One lock per buffer at a time.
    HRESULT Lock(DWORD offset, DWORD bytes, void** ptr1, DWORD* bytes1, void** ptr2, DWORD* bytes2,
                 DWORD flags);
    // Gives back what Lock handed out; the bytes written there become the buffer's.
    HRESULT Unlock(void* ptr1, DWORD bytes1, void* ptr2, DWORD bytes2);
    // Plays from the current position, once or looped. A playing buffer goes on where it is
    // and only takes the new looping choice. A one-shot play that reaches the end stops and
    // goes back to the start.
    HRESULT Play(DWORD reserved, DWORD priority, DWORD flags);
    // Stops; the position stays.
    HRESULT Stop();
    HRESULT SetVolume(LONG volume);
    HRESULT GetVolume(LONG* volume);
    // Frees the buffer at the last release. Duplicates made by the device free themselves
    // once they have played to their end (the game plays them and forgets them).
    ULONG Release();

  private:
    friend class IDirectSound;
    friend class SoundMixer;
    friend void DestroyVoice(SoundVoice* voice);
    explicit IDirectSoundBuffer(SoundVoice* voice) : voice_(voice) {}
    ~IDirectSoundBuffer() = default;
    SoundVoice* voice_;
};

class IDirectSound {
  public:
    HRESULT SetCooperativeLevel(HWND window, DWORD level);
    // A buffer in the format and of the size the description gives; it starts silent,
    // stopped, at position 0 and full volume.
    HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** buffer, void* outer);
    // A second voice on the original's samples, stopped at position 0, at the original's
    // volume. It belongs to the device: it is freed once it has played to its end (by the main
    // thread, at the device's next call that makes or counts duplicates), and the pointer is
    // good until it ends (or until Release, or the device's own release). At most
    // kMaxLiveDuplicates duplicates of the same samples sound at once; one more ends the
    // oldest of them (it stops where it is and is freed, as if it had played out) and takes
    // its place.
    HRESULT DuplicateSoundBuffer(IDirectSoundBuffer* original, IDirectSoundBuffer** duplicate);
    // Releases the device and every buffer made on it, duplicates included.
    ULONG Release();

    // For tests: voices the device holds now, and of them the duplicates (those that have
    // played out are freed first).
    int VoiceCount() const;
    int DuplicateCount() const;

  private:
    friend HRESULT DirectSoundCreate(const GUID*, IDirectSound**, void*);
    IDirectSound();
    ~IDirectSound();
    SoundMixer* mixer_;
    ULONG references_ = 1;
};

// Creates the device on the default output (`device` must be null).
HRESULT DirectSoundCreate(const GUID* device, IDirectSound** sound, void* outer);

// The gain of a volume in hundredths of a decibel: 10^(volume / 2000), and 0 at -10000.
double VolumeToGain(LONG volume);
