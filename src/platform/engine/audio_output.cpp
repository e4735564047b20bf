// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/engine/audio_output.h"

#include <algorithm>
#include <vector>

#include "platform/engine/output_limiter.h"
#include "platform/host/host.h"

namespace platform {

namespace {

struct AudioOutput {
    std::vector<AudioSource*> sources;
    std::vector<std::int32_t> accumulator;
    OutputLimiter limiter;
    bool running = false;
    bool startFailed = false;
};

AudioOutput& Output() {
    static AudioOutput output;
    return output;
}

void Pull(std::int16_t* out, int frames, void*) {
    RenderAudio(out, frames);
}

void EnsureRunning() {
    auto& o = Output();
    if (o.running || o.startFailed) return;
    o.running = host::Current().StartAudio(&Pull, nullptr);
    o.startFailed = !o.running;
}

}  // namespace

void AddAudioSource(AudioSource* source) {
    EnsureRunning();
    host::AudioLock lock;
    auto& sources = Output().sources;
    if (std::find(sources.begin(), sources.end(), source) == sources.end()) {
        sources.push_back(source);
    }
}

void RemoveAudioSource(AudioSource* source) {
    host::AudioLock lock;
    auto& sources = Output().sources;
    sources.erase(std::remove(sources.begin(), sources.end(), source), sources.end());
}

void RenderAudio(std::int16_t* out, int frames) {
    auto& o = Output();
    const std::size_t samples = static_cast<std::size_t>(frames) * 2;
    if (o.accumulator.size() < samples) o.accumulator.resize(samples);
    std::fill_n(o.accumulator.begin(), samples, 0);
    for (AudioSource* source : o.sources) source->MixInto(o.accumulator.data(), frames);
    o.limiter.Process(o.accumulator.data(), out, frames);
}

bool AudioOutputRunning() {
    return Output().running;
}

void ShutdownAudioOutput() {
    auto& o = Output();
    if (o.running) host::Current().StopAudio();
    o.running = false;
    o.startFailed = false;
    o.sources.clear();
    o.limiter.Reset();
}

}  // namespace platform
