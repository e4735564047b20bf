// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Mixing cost of the sound device: one second of output with the music stream and eight
// effect voices in mixed formats, through the output limiter (the loud noise of the scene keeps
// it turning the mix down nearly all the time), against SDL_MixAudioFormat mixing the same nine
// voices already converted to the output format. Both work in pulls of 1024 frames, as the audio
// callback does. The figure that matters is the counter "ratio" (ours / SDL's).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "platform/engine/audio_output.h"
#include "platform/host/test/test_host.h"
#include "platform/winapi/dsound.h"

namespace {

constexpr int kRate = 44100;
constexpr int kPull = 1024;

struct Voice {
    WORD channels;
    DWORD rate;
    WORD bits;
};

// The music (8-bit mono) and eight effects.
constexpr Voice kVoices[] = {
    {1, 22050, 8},  {1, 22050, 16}, {1, 44100, 16}, {2, 22050, 16}, {1, 11025, 8},
    {2, 44100, 16}, {2, 22050, 8},  {1, 48000, 16}, {1, 8000, 8},
};

std::uint32_t Noise(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

class MixScene {
  public:
    MixScene() {
        host::Install(&host_);
        platform::ShutdownAudioOutput();
        DirectSoundCreate(nullptr, &device_, nullptr);
        std::uint32_t seed = 12345;
        for (const Voice& v : kVoices) {
            const auto block = static_cast<WORD>(v.channels * v.bits / 8);
            WAVEFORMATEX format{WAVE_FORMAT_PCM, v.channels, v.rate, v.rate * block,
                                block,           v.bits,     0};
            DSBUFFERDESC desc{kSoundBufferDescSize, DSBCAPS_CTRLVOLUME, format.nAvgBytesPerSec, 0,
                              &format};
            IDirectSoundBuffer* buffer = nullptr;
            device_->CreateSoundBuffer(&desc, &buffer, nullptr);
            void* p = nullptr;
            DWORD n = 0;
            buffer->Lock(0, desc.dwBufferBytes, &p, &n, nullptr, nullptr, 0);
            auto* bytes = static_cast<std::uint8_t*>(p);
            for (DWORD i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(Noise(seed));
            buffer->Unlock(p, n, nullptr, 0);
            buffer->SetVolume(-600);
            buffer->Play(0, 0, DSBPLAY_LOOPING);
            // The same voice, already at 44100 Hz stereo 16-bit, for SDL.
            std::vector<std::int16_t> converted(2 * kRate);
            for (std::size_t i = 0; i < converted.size(); ++i) {
                converted[i] = static_cast<std::int16_t>(Noise(seed));
            }
            converted_.push_back(std::move(converted));
        }
        out_.resize(2 * kPull);
    }
    ~MixScene() {
        device_->Release();
        platform::ShutdownAudioOutput();
        host::Install(nullptr);
    }

    void MixOurs() {
        for (int done = 0; done < kRate; done += kPull) {
            platform::RenderAudio(out_.data(), std::min(kPull, kRate - done));
            benchmark::DoNotOptimize(out_.data());
        }
    }

    void MixSdl() {
        for (int done = 0; done < kRate; done += kPull) {
            const int frames = std::min(kPull, kRate - done);
            const auto bytes = static_cast<Uint32>(frames * 2 * sizeof(std::int16_t));
            std::memset(out_.data(), 0, bytes);
            for (const auto& voice : converted_) {
                SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out_.data()),
                                   reinterpret_cast<const Uint8*>(voice.data() + 2 * done),
                                   AUDIO_S16SYS, bytes, SDL_MIX_MAXVOLUME / 2);
            }
            benchmark::DoNotOptimize(out_.data());
        }
    }

  private:
    host::TestHost host_;
    IDirectSound* device_ = nullptr;
    std::vector<std::vector<std::int16_t>> converted_;
    std::vector<std::int16_t> out_;
};

void BM_SoundMixerOneSecond(benchmark::State& state) {
    MixScene scene;
    for (auto _ : state) scene.MixOurs();
}
BENCHMARK(BM_SoundMixerOneSecond)->Unit(benchmark::kMicrosecond);

void BM_SdlMixAudioFormatOneSecond(benchmark::State& state) {
    MixScene scene;
    for (auto _ : state) scene.MixSdl();
}
BENCHMARK(BM_SdlMixAudioFormatOneSecond)->Unit(benchmark::kMicrosecond);

// Both in turn within each iteration, so that both see the same machine; the time shown is
// ours.
void BM_SoundMixerVsSdlRatio(benchmark::State& state) {
    MixScene scene;
    using Clock = std::chrono::steady_clock;
    double ours = 0;
    double sdl = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        scene.MixOurs();
        const auto t1 = Clock::now();
        scene.MixSdl();
        const auto t2 = Clock::now();
        const double oursSeconds = std::chrono::duration<double>(t1 - t0).count();
        ours += oursSeconds;
        sdl += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(oursSeconds);
    }
    state.counters["ratio"] = sdl > 0 ? ours / sdl : 0;
}
BENCHMARK(BM_SoundMixerVsSdlRatio)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
