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

// Which level a source is heard at. The sound device's buffers carry their own volumes; the
// music devices (the CD drive, the MIDI synthesizer) are heard through the music line, whose
// level stands in for the system mixer's CD and synthesizer lines.
enum class AudioLine {
    SoundBuffers,
    MusicDevices,
};

// Registers a source; the output is started on first use. Safe to call from the main thread
// at any time: it takes the audio lock.
void AddAudioSource(AudioSource* source, AudioLine line = AudioLine::SoundBuffers);
// Unregisters a source; once this returns, the source is never called again.
void RemoveAudioSource(AudioSource* source);
// Mixes every source into `out` through the output limiter (platform/engine/output_limiter.h).
// Called by the host's pull, or by tests.
void RenderAudio(std::int16_t* out, int frames);
// The output limiter's gain at the end of the last pull (1: the mix passed unchanged).
float OutputLimiterGain();
// True when the host is pulling audio (a silent fallback output counts as pulling).
bool AudioOutputRunning();
// The music line's gain (1 is the sources' own level, 0 silence). It holds whichever music
// devices come and go, as a mixer's setting does. A change is spread over the next pull, so
// it makes no click.
void SetMusicLineGain(double gain);
// Stops pulling, forgets every source, any gain reduction and the music line's gain.
// Harmless when not running.
void ShutdownAudioOutput();

}  // namespace platform
