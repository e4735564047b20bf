// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/engine/sound_mixer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/host/host.h"

static_assert(std::endian::native == std::endian::little,
              "16-bit samples are read in the file's little-endian order");

namespace {

// Positions are counted in output-rate units, so one source frame spans kOutputRate units. Each
// output frame adds the source rate to the phase: a source at half the output rate moves half a
// frame per output frame.
constexpr std::uint64_t kOutputRate = host::kAudioRate;
// remainder * kFractionScale >> 16 turns a remainder (below the output rate) into a 15-bit
// interpolation weight without a division.
constexpr std::uint32_t kFractionScale = (1u << 31) / host::kAudioRate;
// The remainder stays below kOutputRate, so rest * kFractionScale fits in 32 bits and the weight
// stays below 2^15. A sample difference of up to ±65535 times such a weight then still fits in an
// int32.
static_assert(static_cast<std::uint64_t>(kFractionScale) * kOutputRate < (1ull << 31));

// Reads sample number `index` (frame * channels + channel) as a signed 16-bit value. Unsigned
// 8-bit samples are centred on 128 and scaled by 256, so 0 gives -32768 and 255 gives 32512.
template <int Bits>
inline std::int32_t Sample(const std::uint8_t* bytes, std::uint32_t index) {
    if constexpr (Bits == 8) {
        return (static_cast<std::int32_t>(bytes[index]) - 128) * 256;
    } else {
        // memcpy reads the two bytes without needing them to be aligned for int16_t.
        std::int16_t value;
        std::memcpy(&value, bytes + static_cast<std::size_t>(index) * 2, 2);
        return value;
    }
}

// Frames of output, starting at `phase`, before the position reaches `limitFrame`.
inline std::uint64_t FramesBefore(std::uint64_t phase, std::uint64_t limitFrame,
                                  std::uint64_t step) {
    const std::uint64_t limit = limitFrame * kOutputRate;
    if (phase >= limit) return 0;
    return (limit - phase + step - 1) / step;
}

// Adds `count` output frames taken from frames `index` and `next(index)`.
template <int Bits, int Channels, bool Interpolate, typename Next>
inline std::uint64_t MixRun(const std::uint8_t* bytes, std::int32_t* out, int count,
                            std::uint64_t phase, std::uint64_t step, std::int32_t gain, Next next) {
    // Each output frame reads source frame phase / kOutputRate. It blends linearly towards
    // next(frame) by the remainder's weight, or copies that frame when Interpolate is false.
    for (int i = 0; i < count; ++i) {
        const auto frame = static_cast<std::uint32_t>(phase / kOutputRate);
        std::int32_t left;
        std::int32_t right;
        if constexpr (Interpolate) {
            const auto rest = static_cast<std::uint32_t>(phase - frame * kOutputRate);
            const std::int32_t weight = static_cast<std::int32_t>((rest * kFractionScale) >> 16);
            const std::uint32_t following = next(frame);
            const std::int32_t a0 = Sample<Bits>(bytes, frame * Channels);
            const std::int32_t b0 = Sample<Bits>(bytes, following * Channels);
            left = a0 + (((b0 - a0) * weight) >> 15);
            if constexpr (Channels == 2) {
                const std::int32_t a1 = Sample<Bits>(bytes, frame * 2 + 1);
                const std::int32_t b1 = Sample<Bits>(bytes, following * 2 + 1);
                right = a1 + (((b1 - a1) * weight) >> 15);
            } else {
                // Mono is sent to both output channels.
                right = left;
            }
        } else {
            left = Sample<Bits>(bytes, frame * Channels);
            right = Channels == 2 ? Sample<Bits>(bytes, frame * Channels + 1) : left;
        }
        // The 16.16 gain is applied with rounding (+32768 before the shift). At most 65536, as
        // GainForVolume gives, it keeps -32768 * gain + 32768 and 32767 * gain + 32768 inside an
        // int32.
        out[2 * i] += (left * gain + 32768) >> 16;
        out[2 * i + 1] += (right * gain + 32768) >> 16;
        phase += step;
    }
    return phase;
}

// Splits the request into runs so that the next-frame lookup never reads past the buffer. It loops
// until the output is filled or a one-shot voice stops.
template <int Bits, int Channels>
void MixFormat(SoundVoice& v, std::int32_t* out, int frames) {
    const std::uint8_t* bytes = v.samples->bytes.data();
    const std::uint64_t step = v.format.nSamplesPerSec;
    const std::uint64_t total = v.frames;
    const std::uint64_t end = total * kOutputRate;
    int done = 0;
    while (done < frames && v.playing) {
        const int room = frames - done;
        std::int32_t* at = out + 2 * done;
        // Frames whose neighbour lies inside the buffer, then those on the last frame, whose
        // neighbour is the first frame of a loop (or itself at the end of a one-shot).
        const bool exact = step == kOutputRate && v.phase % kOutputRate == 0;
        // Frames whose position is before the last source frame, where frame + 1 still exists.
        const int inner =
            static_cast<int>(std::min<std::uint64_t>(room, FramesBefore(v.phase, total - 1, step)));
        if (inner > 0) {
            // With the step equal to the output rate and no remainder, the remainder stays zero,
            // so plain copying gives the same samples.
            if (exact) {
                v.phase = MixRun<Bits, Channels, false>(bytes, at, inner, v.phase, step, v.gain,
                                                        [](std::uint32_t f) { return f; });
            } else {
                v.phase = MixRun<Bits, Channels, true>(bytes, at, inner, v.phase, step, v.gain,
                                                       [](std::uint32_t f) { return f + 1; });
            }
            done += inner;
            // Once the inner run ends, the position is in the last frame or the output is full.
            // Looping again re-measures from there.
            continue;
        }
        const int last =
            static_cast<int>(std::min<std::uint64_t>(room, FramesBefore(v.phase, total, step)));
        // A loop blends its last frame towards frame 0. A one-shot blends the last frame with
        // itself.
        const std::uint32_t wrapTo = v.looping ? 0 : static_cast<std::uint32_t>(total - 1);
        v.phase = MixRun<Bits, Channels, true>(bytes, at, last, v.phase, step, v.gain,
                                               [wrapTo](std::uint32_t) { return wrapTo; });
        done += last;
        // Looping subtracts whole buffer lengths and keeps the remainder. A 100-frame loop at 100
        // * kOutputRate + 3 goes on at 3, so the pitch carries on unbroken.
        if (v.phase >= end) {
            if (v.looping) {
                v.phase -= end;
            } else {
                v.playing = false;
                v.ended = true;
                v.phase = 0;
            }
        }
    }
}

}  // namespace

// Volumes at or past either limit give exactly 0 or unity (65536). Between them, the factor is
// rounded to 16.16.
std::int32_t GainForVolume(LONG volume) {
    if (volume <= DSBVOLUME_MIN) return 0;
    if (volume >= DSBVOLUME_MAX) return 65536;
    return static_cast<std::int32_t>(std::lround(65536.0 * VolumeToGain(volume)));
}

void MixVoice(SoundVoice& voice, std::int32_t* accumulator, int frames) {
    // An empty buffer is skipped here because MixFormat counts up to frames - 1, which would wrap
    // for zero frames.
    if (!voice.playing || voice.frames == 0) return;
    // Any sample width other than 16 is mixed as 8-bit. Any channel count other than 2 is mixed as
    // mono.
    const bool wide = voice.format.wBitsPerSample == 16;
    const bool stereo = voice.format.nChannels == 2;
    if (wide) {
        stereo ? MixFormat<16, 2>(voice, accumulator, frames)
               : MixFormat<16, 1>(voice, accumulator, frames);
    } else {
        stereo ? MixFormat<8, 2>(voice, accumulator, frames)
               : MixFormat<8, 1>(voice, accumulator, frames);
    }
}

void DestroyVoice(SoundVoice* voice) {
    delete voice->handle;
    delete voice;
}

SoundMixer::~SoundMixer() {
    for (SoundVoice* voice : voices_) DestroyVoice(voice);
}

// The voice leaves the list under the lock, so the audio thread cannot mix it while it is freed
// after the lock is released.
void SoundMixer::Forget(SoundVoice* voice) {
    {
        host::AudioLock lock;
        voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
    }
    DestroyVoice(voice);
}

void SoundMixer::MixInto(std::int32_t* accumulator, int frames) {
    // Duplicates that play out stay in the list, marked ended, until the main thread frees
    // them (FreeEndedDuplicates): the audio thread neither frees nor allocates.
    for (SoundVoice* voice : voices_) MixVoice(*voice, accumulator, frames);
}

void SoundMixer::FreeEndedDuplicates() {
    std::vector<SoundVoice*> ended;
    {
        host::AudioLock lock;
        // Compacts the list in place and keeps its order, which EndOldestDuplicateOf relies on. A
        // voice still locked keeps its staging copy and stays listed.
        auto keep = voices_.begin();
        for (SoundVoice* voice : voices_) {
            if (voice->duplicate && voice->ended && !voice->playing && !voice->locked) {
                ended.push_back(voice);
            } else {
                *keep++ = voice;
            }
        }
        voices_.erase(keep, voices_.end());
    }
    // Freed after the lock is released, so the audio thread waits only for the list edit.
    for (SoundVoice* voice : ended) DestroyVoice(voice);
}

int SoundMixer::LiveDuplicatesOf(const SampleStore* samples) const {
    int count = 0;
    for (const SoundVoice* voice : voices_) {
        // Voices are matched by the identity of the shared sample store. Ended duplicates waiting
        // to be freed are not counted.
        count += voice->duplicate && !voice->ended && voice->samples.get() == samples ? 1 : 0;
    }
    return count;
}

void SoundMixer::EndOldestDuplicateOf(const SampleStore* samples) {
    // Voices are kept in the order they were made.
    for (SoundVoice* voice : voices_) {
        if (voice->duplicate && !voice->ended && voice->samples.get() == samples) {
            // Marks the voice the same way MixFormat does at the end of a one-shot.
            // FreeEndedDuplicates then frees it once it is not locked.
            voice->playing = false;
            voice->ended = true;
            voice->phase = 0;
            return;
        }
    }
}
