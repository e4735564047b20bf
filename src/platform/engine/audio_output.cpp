// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/engine/audio_output.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/output_limiter.h"
#include "platform/host/host.h"

namespace platform {

namespace {

// Full level of the music line's 16.16 gain.
constexpr std::int64_t kUnityGain = 65536;

// A registered source and the line it is mixed into.
struct Source {
    AudioSource* source;
    AudioLine line;
};

struct AudioOutput {
    std::vector<Source> sources;
    std::vector<std::int32_t> accumulator;
    std::vector<std::int32_t> musicLine;
    // 16.16 fixed point, with 65536 as full level; for example, a gain of 0.5 is 32768.
    std::int64_t musicGain = kUnityGain;        // where the last pull ended
    std::int64_t musicGainWanted = kUnityGain;  // where the next pull goes
    OutputLimiter limiter;
    bool running = false;
    bool startFailed = false;
};

AudioOutput& Output() {
    // A function-local static, built on first use and shared by the pull and the calls from the
    // game.
    static AudioOutput output;
    return output;
}

// The host calls this to fill each buffer. The context pointer is passed as nullptr at start and
// is ignored.
void Pull(std::int16_t* out, int frames, void*) {
    RenderAudio(out, frames);
}

void EnsureRunning() {
    auto& o = Output();
    // After one failed start, no new attempt is made until ShutdownAudioOutput clears startFailed.
    if (o.running || o.startFailed) return;
    o.running = host::Current().StartAudio(&Pull, nullptr);
    o.startFailed = !o.running;
}

}  // namespace

void AddAudioSource(AudioSource* source, AudioLine line) {
    EnsureRunning();
    // The source list is read by RenderAudio during the host's pull, so it is changed only under
    // the host's audio lock.
    host::AudioLock lock;
    auto& sources = Output().sources;
    const auto known = [source](const Source& s) { return s.source == source; };
    // A source added twice keeps its first line.
    if (std::none_of(sources.begin(), sources.end(), known)) sources.push_back({source, line});
}

void RemoveAudioSource(AudioSource* source) {
    host::AudioLock lock;
    auto& sources = Output().sources;
    const auto known = [source](const Source& s) { return s.source == source; };
    sources.erase(std::remove_if(sources.begin(), sources.end(), known), sources.end());
}

void SetMusicLineGain(double gain) {
    // The gain is clamped to 0–1 and rounded; for example, 0.25 becomes 16384.
    const auto fixed = static_cast<std::int64_t>(std::lround(std::clamp(gain, 0.0, 1.0) * 65536));
    host::AudioLock lock;
    Output().musicGainWanted = fixed;
}

void RenderAudio(std::int16_t* out, int frames) {
    auto& o = Output();
    const std::size_t samples = static_cast<std::size_t>(frames) * 2;
    // Both buffers only grow and always keep the same size.
    if (o.accumulator.size() < samples) {
        o.accumulator.resize(samples);
        o.musicLine.resize(samples);
    }
    std::fill_n(o.accumulator.begin(), samples, 0);
    bool music = false;
    for (const Source& s : o.sources) {
        if (s.line == AudioLine::SoundBuffers) {
            s.source->MixInto(o.accumulator.data(), frames);
        } else {
            // The music line is cleared only when the first music source is met, so a pull without
            // music skips that work.
            if (!music) std::fill_n(o.musicLine.begin(), samples, 0);
            music = true;
            s.source->MixInto(o.musicLine.data(), frames);
        }
    }
    if (music) {
        // A new level is reached frame by frame over this pull.
        const std::int64_t from = o.musicGain;
        const std::int64_t step = o.musicGainWanted - from;
        for (std::size_t i = 0; i < samples; ++i) {
            const std::int64_t gain =
                step == 0 ? from : from + step * (static_cast<std::int64_t>(i / 2) + 1) / frames;
            // Adding 32768 makes the shift by 16 round to nearest.
            o.accumulator[i] += static_cast<std::int32_t>((o.musicLine[i] * gain + 32768) >> 16);
        }
    }
    // This is set even in a pull without music, so a change made meanwhile takes effect at once,
    // without a ramp.
    o.musicGain = o.musicGainWanted;
    // The limiter turns the 32-bit sums into the 16-bit output.
    o.limiter.Process(o.accumulator.data(), out, frames);
}

float OutputLimiterGain() {
    host::AudioLock lock;
    return Output().limiter.Gain();
}

bool AudioOutputRunning() {
    return Output().running;
}

void ShutdownAudioOutput() {
    auto& o = Output();
    // Clearing startFailed lets the next AddAudioSource try to start the output again.
    if (o.running) host::Current().StopAudio();
    o.running = false;
    o.startFailed = false;
    o.sources.clear();
    o.limiter.Reset();
    o.musicGain = kUnityGain;
    o.musicGainWanted = kUnityGain;
}

}  // namespace platform
