// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The sound device's software mixer: every voice (a sound buffer or a duplicate of one) that
// plays is resampled from its own rate to the output rate and added into the output at its
// gain. Positions are kept exactly, as a whole frame and a remainder in output-rate units, so
// the play cursor after N output frames is exactly N * rate / output rate frames on.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/audio_output.h"
#include "platform/winapi/dsound.h"

// The sample bytes of a buffer, shared by the buffer and its duplicates.
class SoundMixer;

struct SampleStore {
    std::vector<std::uint8_t> bytes;
};

struct SoundVoice {
    IDirectSoundBuffer* handle = nullptr;
    SoundMixer* owner = nullptr;
    std::shared_ptr<SampleStore> samples;
    WAVEFORMATEX format{};
    DWORD capabilities = 0;
    DWORD sizeBytes = 0;
    std::uint32_t frames =
        0;  // whole frames in the buffer; a partial frame at the end is never played
    std::uint32_t blockAlign = 0;

    // Mixer state: what the audio thread reads and writes. The main thread touches it only
    // under the audio lock.
    bool playing = false;
    bool looping = false;
    bool duplicate = false;
    bool ended = false;         // a one-shot play reached the end; cleared by the next Play
    std::uint64_t phase = 0;    // frame * output rate + remainder
    std::int32_t gain = 65536;  // 16.16 fixed point
    LONG volume = 0;

    ULONG references = 1;

    // An outstanding lock: the private copy handed out and where it goes back.
    bool locked = false;
    DWORD lockOffset = 0;
    DWORD lockFirst = 0;
    DWORD lockSecond = 0;
    std::vector<std::uint8_t> staging;
};

class SoundMixer final : public platform::AudioSource {
  public:
    ~SoundMixer() override;

    // Adds every playing voice into `accumulator`. Runs on the audio thread; it never frees or
    // allocates: a duplicate that plays out is only marked ended.
    void MixInto(std::int32_t* accumulator, int frames) override;

    // The main thread's side; the caller holds the audio lock.
    void Add(SoundVoice* voice) { voices_.push_back(voice); }
    // Takes the voice off the mix (under the audio lock) and frees it.
    void Forget(SoundVoice* voice);
    const std::vector<SoundVoice*>& Voices() const { return voices_; }
    // The main thread's side: takes the duplicates that have played out off the mix (under
    // the audio lock) and frees them (outside it). The caller does not hold the audio lock.
    void FreeEndedDuplicates();
    // Duplicates on `samples` that have not played out; the caller holds the audio lock.
    int LiveDuplicatesOf(const SampleStore* samples) const;
    // Stops the first-made duplicate on `samples` that has not played out and marks it ended,
    // so that FreeEndedDuplicates frees it. The caller holds the audio lock.
    void EndOldestDuplicateOf(const SampleStore* samples);

  private:
    std::vector<SoundVoice*> voices_;
};

// Mixes `frames` output frames of one voice into `accumulator` and moves it on; a one-shot
// voice that reaches its end stops and goes back to the start. Exposed for the benchmark and
// the mixer's own tests.
void MixVoice(SoundVoice& voice, std::int32_t* accumulator, int frames);

// Frees a voice and the buffer object that stands for it.
void DestroyVoice(SoundVoice* voice);

// 16.16 gain of a volume in hundredths of a decibel.
std::int32_t GainForVolume(LONG volume);
