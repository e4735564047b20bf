// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The virtual CD playing a music pack: the same three seconds of music as a WAV, a FLAC and an
// Ogg Vorbis track. Two figures against the WAV track, measured in turn in each iteration:
// "pull_ratio_*" is the audio callback's work (mixing one second from the drive in pulls of
// 1024 frames) and must stay at or below 3; "decode_ratio_*" is the decoder's work for that
// second (done on the decoder thread or when a track starts, never in the callback), shown for
// information.
#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "platform/engine/audio_output.h"
#include "platform/engine/cd_track_file.h"
#include "platform/host/test/test_host.h"
#include "platform/winapi/mci.h"

namespace {

constexpr int kRate = 44100;
constexpr int kPull = 1024;
constexpr int kSeconds = 3;

// Three seconds of a chord with a little noise, roughly as busy as music for the coders.
void WriteMusic(const std::string& path, int format) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 2;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) return;
    std::vector<float> samples(2 * kRate * kSeconds);
    std::uint32_t seed = 1;
    for (std::size_t i = 0; i < samples.size() / 2; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (double hz : {220.0, 277.2, 329.6, 440.0})
            v += 0.12 * std::sin(2 * std::numbers::pi * hz * t);
        seed = seed * 1664525u + 1013904223u;
        const double noise = 0.02 * (static_cast<double>(seed >> 8) / (1u << 24) - 0.5);
        samples[2 * i] = static_cast<float>(v + noise);
        samples[2 * i + 1] = static_cast<float>(v - noise);
    }
    sf_writef_float(file, samples.data(), kRate * kSeconds);
    sf_close(file);
}

class PackScene {
  public:
    PackScene() {
        dir_ = std::filesystem::temp_directory_path() /
               ("brakmoor-cd-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_ / "cd");
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        WriteMusic("cd/track01.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        WriteMusic("cd/track02.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
        WriteMusic("cd/track03.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS);
        host::Install(&host_);
        platform::ShutdownAudioOutput();
        MCI_OPEN_PARMS open{};
        open.lpstrDeviceType = "cdaudio";
        mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_SHAREABLE,
                        reinterpret_cast<DWORD_PTR>(&open));
        id_ = open.wDeviceID;
        MCI_SET_PARMS set{};
        set.dwTimeFormat = MCI_FORMAT_TMSF;
        mciSendCommandA(id_, MCI_SET, MCI_SET_TIME_FORMAT, reinterpret_cast<DWORD_PTR>(&set));
        out_.resize(2 * kPull);
    }
    ~PackScene() {
        MCI_GENERIC_PARMS generic{};
        mciSendCommandA(id_, MCI_CLOSE, 0, reinterpret_cast<DWORD_PTR>(&generic));
        platform::ShutdownAudioOutput();
        host::Install(nullptr);
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }

    // Starts track `track` (the ring fills before this returns), then times the callback's
    // pulls of one second, which the full ring covers.
    double PullOneSecond(int track) {
        MCI_PLAY_PARMS play{};
        play.dwFrom = MCI_MAKE_TMSF(static_cast<DWORD>(track), 0, 0, 0);
        mciSendCommandA(id_, MCI_PLAY, MCI_FROM, reinterpret_cast<DWORD_PTR>(&play));
        const auto t0 = std::chrono::steady_clock::now();
        for (int done = 0; done < kRate; done += kPull) {
            platform::RenderAudio(out_.data(), std::min(kPull, kRate - done));
            benchmark::DoNotOptimize(out_.data());
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }

    // Times the decoding of one second of track file `path`, as the decoder thread does it.
    double DecodeOneSecond(const char* path) {
        const auto t0 = std::chrono::steady_clock::now();
        std::string problem;
        const auto reader = platform::OpenCdTrack(path, problem);
        std::vector<std::int16_t> block(2 * 4096);
        for (int done = 0; reader != nullptr && done < kRate; done += 4096) {
            reader->Read(block.data(), 4096);
            benchmark::DoNotOptimize(block.data());
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }

  private:
    std::filesystem::path dir_;
    std::filesystem::path previous_;
    host::TestHost host_;
    MCIDEVICEID id_ = 0;
    std::vector<std::int16_t> out_;
};

void BM_CdPackAgainstWave(benchmark::State& state) {
    PackScene scene;
    double pull[3] = {};
    double decode[3] = {};
    const char* files[3] = {"cd/track01.wav", "cd/track02.flac", "cd/track03.ogg"};
    for (auto _ : state) {
        double wave = 0;
        for (int t = 0; t < 3; ++t) {
            const double seconds = scene.PullOneSecond(t + 1);
            if (t == 0) wave = seconds;
            pull[t] += seconds;
            decode[t] += scene.DecodeOneSecond(files[t]);
        }
        state.SetIterationTime(wave);
    }
    state.counters["pull_ratio_flac"] = pull[1] / pull[0];
    state.counters["pull_ratio_ogg"] = pull[2] / pull[0];
    state.counters["decode_ratio_flac"] = decode[1] / decode[0];
    state.counters["decode_ratio_ogg"] = decode[2] / decode[0];
}
BENCHMARK(BM_CdPackAgainstWave)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
