// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/winapi/dsound.h"

#include <cmath>
#include <cstring>
#include <new>

#include "platform/engine/sound_mixer.h"
#include "platform/fault_injection.h"
#include "platform/host/host.h"

namespace {

// A voice's phase counts its position in source frames scaled by this rate. Dividing the phase by
// it gives the whole frame the mixer has reached.
constexpr std::uint64_t kOutputRate = host::kAudioRate;

// Asks the fault injection whether `operation` should fail now. When it says yes, `code` holds the
// result to hand back. Every device and buffer call checks this before it validates its arguments,
// so an injected fault wins even over bad parameters.
bool Faulted(platform::FaultOperation operation, HRESULT& code) {
    return platform::TakeFault(operation, code);
}

// What the mixer can play: PCM, 8 or 16 bits, mono or stereo, a rate it can resample, and
// the block size and byte rate that follow from them.
bool PlayableFormat(const WAVEFORMATEX& f) {
    if (f.wFormatTag != WAVE_FORMAT_PCM) return false;
    if (f.nChannels != 1 && f.nChannels != 2) return false;
    if (f.wBitsPerSample != 8 && f.wBitsPerSample != 16) return false;
    if (f.nSamplesPerSec < DSBFREQUENCY_MIN || f.nSamplesPerSec > DSBFREQUENCY_MAX) return false;
    // Bytes per frame. For example, 16-bit stereo gives 2 * 16 / 8 = 4 and 8-bit mono gives 1.
    const DWORD block = static_cast<DWORD>(f.nChannels) * f.wBitsPerSample / 8;
    // Both derived fields must agree exactly. At 22050 Hz 16-bit stereo that means nBlockAlign 4
    // and nAvgBytesPerSec 88200; any other value is refused. cbSize is not looked at.
    return f.nBlockAlign == block && f.nAvgBytesPerSec == f.nSamplesPerSec * block;
}

std::uint8_t SilenceByte(const WAVEFORMATEX& f) {
    // 8-bit PCM is unsigned with its midpoint at 0x80, and 16-bit PCM is signed with its midpoint
    // at 0. A fresh buffer filled with this byte plays as silence.
    return f.wBitsPerSample == 8 ? 0x80 : 0x00;
}

}  // namespace

double VolumeToGain(LONG volume) {
    // Clamped to exactly 0 at and below the minimum rather than the formula's 10^-5, so the
    // quietest setting is true silence.
    if (volume <= DSBVOLUME_MIN) return 0.0;
    // For example, -2000 gives 0.1, -600 gives about 0.5, and 0 gives 1.0.
    return std::pow(10.0, static_cast<double>(volume) / 2000.0);
}

// ---------------------------------------------------------------- the device

IDirectSound::IDirectSound() : mixer_(new SoundMixer) {}

IDirectSound::~IDirectSound() {
    // Once the source is off the output the audio thread never looks at it again.
    platform::RemoveAudioSource(mixer_);
    delete mixer_;
}

HRESULT DirectSoundCreate(const GUID* device, IDirectSound** sound, void* outer) {
    HRESULT code = DS_OK;
    if (Faulted("DirectSoundCreate", code)) return code;
    // Only the default output is offered, so any device GUID is refused. A null out-pointer is
    // refused too. On every failure `*sound` is left untouched.
    if (sound == nullptr || device != nullptr) return DSERR_INVALIDPARAM;
    if (outer != nullptr) return DSERR_NOAGGREGATION;
    *sound = new IDirectSound;
    // Only a fully built device is put on the audio output. From this point on the audio thread
    // may read the mixer, so later changes to it are made under the audio lock.
    platform::AddAudioSource((*sound)->mixer_);
    return DS_OK;
}

HRESULT IDirectSound::SetCooperativeLevel(HWND, DWORD level) {
    HRESULT code = DS_OK;
    if (Faulted("IDirectSound::SetCooperativeLevel", code)) return code;
    // The window is ignored; only the normal level is accepted.
    return level == DSSCL_NORMAL ? DS_OK : DSERR_INVALIDPARAM;
}

HRESULT IDirectSound::CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** buffer,
                                        void* outer) {
    HRESULT code = DS_OK;
    if (Faulted("IDirectSound::CreateSoundBuffer", code)) return code;
    // All validation happens before any allocation, so a refused description leaks nothing and
    // leaves `*buffer` untouched.
    if (desc == nullptr || buffer == nullptr) return DSERR_INVALIDPARAM;
    if (outer != nullptr) return DSERR_NOAGGREGATION;
    // The size must equal kSoundBufferDescSize exactly, so a larger record is refused as well.
    if (desc->dwSize != kSoundBufferDescSize || desc->lpwfxFormat == nullptr) {
        return DSERR_INVALIDPARAM;
    }
    if (desc->dwBufferBytes < DSBSIZE_MIN || desc->dwBufferBytes > DSBSIZE_MAX) {
        return DSERR_INVALIDPARAM;
    }
    const WAVEFORMATEX& format = *desc->lpwfxFormat;
    if (!PlayableFormat(format)) return DSERR_BADFORMAT;

    auto* voice = new SoundVoice;
    // If the shared store or its bytes cannot be allocated, the half-made voice is deleted and no
    // handle exists yet.
    try {
        voice->samples = std::make_shared<SampleStore>();
        // The whole buffer starts as silence, so playing it before anything is written gives no
        // noise.
        voice->samples->bytes.assign(desc->dwBufferBytes, SilenceByte(format));
    } catch (const std::bad_alloc&) {
        delete voice;
        return DSERR_OUTOFMEMORY;
    }
    voice->format = format;
    voice->capabilities = desc->dwFlags;
    voice->sizeBytes = desc->dwBufferBytes;
    voice->blockAlign = format.nBlockAlign;
    // Whole frames only. For example, 1001 bytes at block 4 gives 250 frames, and the last byte
    // lies outside the play range.
    voice->frames = desc->dwBufferBytes / format.nBlockAlign;
    voice->handle = new IDirectSoundBuffer(voice);
    // Kept so the buffer's last Release can hand the voice back to this mixer.
    voice->owner = mixer_;
    {
        host::AudioLock lock;
        // Added under the lock because the audio thread walks the mixer's voices while it mixes.
        mixer_->Add(voice);
    }
    *buffer = voice->handle;
    return DS_OK;
}

HRESULT IDirectSound::DuplicateSoundBuffer(IDirectSoundBuffer* original,
                                           IDirectSoundBuffer** duplicate) {
    HRESULT code = DS_OK;
    if (Faulted("IDirectSound::DuplicateSoundBuffer", code)) return code;
    if (original == nullptr || duplicate == nullptr) return DSERR_INVALIDPARAM;
    // The original's voice. Its sample store is shared rather than copied, so the bytes live on
    // while any voice still holds them.
    const SoundVoice& from = *original->voice_;
    {
        // At the limit the oldest duplicate of the sound gives up its place: the sound just
        // asked for is the one the player caused, and the oldest is furthest into its fade.
        host::AudioLock lock;
        // The count and the ending happen under the same lock, so the audio thread cannot change
        // the set between them. For example, with 6 live duplicates the oldest is ended, and the
        // one added below brings the count back to 6.
        if (mixer_->LiveDuplicatesOf(from.samples.get()) >= kMaxLiveDuplicates) {
            mixer_->EndOldestDuplicateOf(from.samples.get());
        }
    }
    // Voices that have ended are freed here on the main thread before another is added, so
    // repeated calls do not pile up played-out duplicates.
    mixer_->FreeEndedDuplicates();
    auto* voice = new SoundVoice;
    // The duplicate shares the original's bytes. A Lock and Unlock on either buffer writes into
    // bytes that every voice sharing them plays.
    voice->samples = from.samples;
    voice->format = from.format;
    // Capabilities are copied, so SetVolume works on a duplicate only when the original was made
    // with DSBCAPS_CTRLVOLUME.
    voice->capabilities = from.capabilities;
    voice->sizeBytes = from.sizeBytes;
    voice->blockAlign = from.blockAlign;
    voice->frames = from.frames;
    voice->volume = from.volume;
    // Volume and gain are copied together so the pair stays consistent. Position and play state
    // are not copied from the original.
    voice->gain = from.gain;
    // This flag is what DuplicateCount counts and what marks the voice as one the device frees on
    // its own.
    voice->duplicate = true;
    voice->handle = new IDirectSoundBuffer(voice);
    voice->owner = mixer_;
    {
        host::AudioLock lock;
        mixer_->Add(voice);
    }
    *duplicate = voice->handle;
    return DS_OK;
}

ULONG IDirectSound::Release() {
    // Returns the references still held. The last release deletes the device, and its destructor
    // takes the mixer off the output before freeing it.
    if (--references_ > 0) return references_;
    delete this;
    return 0;
}

int IDirectSound::VoiceCount() const {
    // Played-out duplicates are freed first, so the count covers only voices still held.
    mixer_->FreeEndedDuplicates();
    host::AudioLock lock;
    return static_cast<int>(mixer_->Voices().size());
}

int IDirectSound::DuplicateCount() const {
    mixer_->FreeEndedDuplicates();
    host::AudioLock lock;
    int count = 0;
    // Counts only voices flagged as duplicates, under the same lock as the walk.
    for (const SoundVoice* voice : mixer_->Voices()) count += voice->duplicate ? 1 : 0;
    return count;
}

// ---------------------------------------------------------------- buffers

HRESULT IDirectSoundBuffer::GetCurrentPosition(DWORD* playCursor, DWORD* writeCursor) {
    HRESULT code = DS_OK;
    // Both cursors are optional, so neither pointer is checked.
    if (Faulted("IDirectSoundBuffer::GetCurrentPosition", code)) return code;
    std::uint64_t phase;
    {
        host::AudioLock lock;
        // Only the phase is read under the lock; the cursor arithmetic needs no lock.
        phase = voice_->phase;
    }
    // Whole frames times bytes per frame. For example, a phase of 3.5 frames' worth at block 4
    // gives a play cursor of 12.
    const auto play = static_cast<DWORD>(phase / kOutputRate) * voice_->blockAlign;
    if (playCursor != nullptr) *playCursor = play;
    if (writeCursor != nullptr) {
        *writeCursor = (play + voice_->blockAlign) % (voice_->frames * voice_->blockAlign);
    }
    return DS_OK;
}

HRESULT IDirectSoundBuffer::GetStatus(DWORD* status) {
    HRESULT code = DS_OK;
    if (Faulted("IDirectSoundBuffer::GetStatus", code)) return code;
    // The status is read under the lock so the playing and looping flags come from the same
    // moment.
    if (status == nullptr) return DSERR_INVALIDPARAM;
    host::AudioLock lock;
    *status = 0;
    // A stopped or ended voice reports 0 even if it was last played looped.
    if (voice_->playing) {
        *status = DSBSTATUS_PLAYING | (voice_->looping ? DSBSTATUS_LOOPING : 0);
    }
    return DS_OK;
}

HRESULT IDirectSoundBuffer::Lock(DWORD offset, DWORD bytes, void** ptr1, DWORD* bytes1, void** ptr2,
                                 DWORD* bytes2, DWORD flags) {
    HRESULT code = DS_OK;
    if (Faulted("IDirectSoundBuffer::Lock", code)) return code;
    SoundVoice& v = *voice_;
    // No lock flags are supported, so any nonzero flags value is refused.
    if (ptr1 == nullptr || bytes1 == nullptr || flags != 0) return DSERR_INVALIDPARAM;
    // A range may be as large as the whole buffer but must start inside it. For example, with a
    // size of 1000, offset 900 and 300 bytes lock 100 bytes at the end and 200 bytes from the
    // start.
    if (offset >= v.sizeBytes || bytes == 0 || bytes > v.sizeBytes) return DSERR_INVALIDPARAM;
    // Only one lock at a time. A second Lock before Unlock is refused, and the first lock stays in
    // force.
    if (v.locked) return DSERR_INVALIDCALL;
    const DWORD first = std::min(bytes, v.sizeBytes - offset);
    const DWORD second = bytes - first;
    // A range that wraps needs both second out-pointers to deliver its second part.
    if (second > 0 && (ptr2 == nullptr || bytes2 == nullptr)) return DSERR_INVALIDPARAM;

    // The caller writes into a private copy; Unlock brings it in under the audio lock, so
    // the mixer never reads bytes while they change.
    try {
        // The allocation happens outside the audio lock because it can throw. The staging vector
        // is reused by later locks, so its pointer is good only until the next Lock.
        v.staging.resize(bytes);
    } catch (const std::bad_alloc&) {
        return DSERR_OUTOFMEMORY;
    }
    {
        host::AudioLock lock;
        const std::uint8_t* samples = v.samples->bytes.data();
        // The caller starts from the buffer's current bytes, so a partial write leaves the rest of
        // the range as it was.
        std::memcpy(v.staging.data(), samples + offset, first);
        std::memcpy(v.staging.data() + first, samples, second);
        // The flag is set in the same critical section as the copy, so the locked state and the
        // snapshot match.
        v.locked = true;
    }
    v.lockOffset = offset;
    v.lockFirst = first;
    v.lockSecond = second;
    *ptr1 = v.staging.data();
    *bytes1 = first;
    // The second pointer is null when the range does not wrap.
    if (ptr2 != nullptr) *ptr2 = second > 0 ? v.staging.data() + first : nullptr;
    if (bytes2 != nullptr) *bytes2 = second;
    return DS_OK;
}

HRESULT IDirectSoundBuffer::Unlock(void* ptr1, DWORD bytes1, void* ptr2, DWORD bytes2) {
    HRESULT code = DS_OK;
    if (Faulted("IDirectSoundBuffer::Unlock", code)) return code;
    SoundVoice& v = *voice_;
    if (!v.locked) return DSERR_INVALIDCALL;
    // Only the exact pointers Lock handed out are accepted. The byte counts may be smaller than
    // what was locked, but not larger.
    if (ptr1 != v.staging.data() || bytes1 > v.lockFirst || bytes2 > v.lockSecond ||
        (bytes2 > 0 && ptr2 != v.staging.data() + v.lockFirst)) {
        // On a refused Unlock the buffer stays locked, so a correct Unlock can still follow.
        return DSERR_INVALIDPARAM;
    }
    {
        host::AudioLock lock;
        std::uint8_t* samples = v.samples->bytes.data();
        // Only the first `bytes1` bytes of the first part are written back. The rest of the
        // staging copy is dropped.
        std::memcpy(samples + v.lockOffset, v.staging.data(), bytes1);
        // The wrapped part goes back to the start of the buffer.
        std::memcpy(samples, v.staging.data() + v.lockFirst, bytes2);
        v.locked = false;
    }
    return DS_OK;
}

HRESULT IDirectSoundBuffer::Play(DWORD reserved, DWORD, DWORD flags) {
    HRESULT code = DS_OK;
    if (Faulted("IDirectSoundBuffer::Play", code)) return code;
    // The priority is ignored. Looping is the only play flag accepted.
    if (reserved != 0 || (flags & ~DSBPLAY_LOOPING) != 0) return DSERR_INVALIDPARAM;
    host::AudioLock lock;
    voice_->playing = true;
    // Clearing `ended` lets a voice that played out sound again. The phase is left alone, so play
    // goes on from wherever the voice stands.
    voice_->ended = false;
    voice_->looping = (flags & DSBPLAY_LOOPING) != 0;
    return DS_OK;
}

HRESULT IDirectSoundBuffer::Stop() {
    HRESULT code = DS_OK;
    if (Faulted("IDirectSoundBuffer::Stop", code)) return code;
    host::AudioLock lock;
    // Only the playing flag changes; the phase stays for the next Play.
    voice_->playing = false;
    return DS_OK;
}

HRESULT IDirectSoundBuffer::SetVolume(LONG volume) {
    HRESULT code = DS_OK;
    if (Faulted("IDirectSoundBuffer::SetVolume", code)) return code;
    // Capability is checked before range, so a buffer without volume control reports that even for
    // an out-of-range volume.
    if ((voice_->capabilities & DSBCAPS_CTRLVOLUME) == 0) return DSERR_CONTROLUNAVAIL;
    if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
    // The gain is worked out before the lock is taken. Volume and gain are then stored together,
    // so the mixer never sees a mismatched pair.
    const std::int32_t gain = GainForVolume(volume);
    host::AudioLock lock;
    voice_->volume = volume;
    voice_->gain = gain;
    return DS_OK;
}

HRESULT IDirectSoundBuffer::GetVolume(LONG* volume) {
    HRESULT code = DS_OK;
    if (Faulted("IDirectSoundBuffer::GetVolume", code)) return code;
    if (volume == nullptr) return DSERR_INVALIDPARAM;
    // A null pointer is checked before the capability, so it is refused on any buffer.
    if ((voice_->capabilities & DSBCAPS_CTRLVOLUME) == 0) return DSERR_CONTROLUNAVAIL;
    host::AudioLock lock;
    *volume = voice_->volume;
    return DS_OK;
}

ULONG IDirectSoundBuffer::Release() {
    SoundVoice* voice = voice_;
    // The reference count lives in the voice, not in the handle.
    if (--voice->references > 0) return voice->references;
    // At zero the voice goes back to the mixer that owns it; the handle does not delete itself
    // here.
    voice->owner->Forget(voice);
    return 0;
}
