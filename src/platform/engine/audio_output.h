// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The one audio output of the process: every sounding thing (the sound buffers, the MIDI
// synthesizer, the virtual CD drive) is an AudioSource that adds itself here. The host pulls
// mixed 16-bit stereo at host::kAudioRate; tests pull by hand with RenderAudio.
#pragma once

#include <cstdint>

namespace platform {

class AudioSource {
  public:
    virtual ~AudioSource() = default;
    // Adds `frames` stereo frames into `accumulator` (interleaved left/right, 16-bit scale,
    // wider so that sources can sum before clipping). Runs with the audio lock held.
    virtual void MixInto(std::int32_t* accumulator, int frames) = 0;
};

// Registers a source; the output is started on first use. Safe to call from the main thread
// at any time: it takes the audio lock.
void AddAudioSource(AudioSource* source);
// Unregisters a source; once this returns, the source is never called again.
void RemoveAudioSource(AudioSource* source);
// Mixes every source into `out` through the output limiter (platform/engine/output_limiter.h).
// Called by the host's pull, or by tests.
void RenderAudio(std::int16_t* out, int frames);
// True when the host is pulling audio (a silent fallback output counts as pulling).
bool AudioOutputRunning();
// Stops pulling, forgets every source and any gain reduction. Harmless when not running.
void ShutdownAudioOutput();

}  // namespace platform
