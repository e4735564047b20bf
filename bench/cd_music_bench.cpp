// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The virtual CD playing a music pack: the same three seconds of music as a WAV, a FLAC and an
// Ogg Vorbis track. Two figures against the WAV track, measured in turn in each iteration:
// "pull_ratio_*" is the audio callback's work (mixing one second from the drive in pulls of
// 1024 frames) and must stay at or below 3; "decode_ratio_*" is the decoder's work for that
// second (done on the decoder thread or when a track starts, never in the callback), shown for
// information. The pack also holds a 96 kHz Ogg Vorbis and a 48 kHz Opus track, resampled by
// libsoxr; their pulls are held to the same limit. BM_CdResamplerAndLoudnessAgainstLinear
// measures the resampler's and the loudness pass's own work for one second against the linear
// interpolation the drive used before, on the same music in memory.
#include <benchmark/benchmark.h>
#include <ebur128.h>
#include <sndfile.h>
#include <soxr.h>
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

// `seconds` of a chord with a little noise at `rate`, roughly as busy as music for the coders.
std::vector<float> Music(int rate, int seconds) {
    std::vector<float> samples(2 * static_cast<std::size_t>(rate) * seconds);
    std::uint32_t seed = 1;
    for (std::size_t i = 0; i < samples.size() / 2; ++i) {
        const double t = static_cast<double>(i) / rate;
        double v = 0;
        for (double hz : {220.0, 277.2, 329.6, 440.0})
            v += 0.12 * std::sin(2 * std::numbers::pi * hz * t);
        seed = seed * 1664525u + 1013904223u;
        const double noise = 0.02 * (static_cast<double>(seed >> 8) / (1u << 24) - 0.5);
        samples[2 * i] = static_cast<float>(v + noise);
        samples[2 * i + 1] = static_cast<float>(v - noise);
    }
    return samples;
}

void WriteMusic(const std::string& path, int format, int rate = kRate) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 2;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) return;
    const std::vector<float> samples = Music(rate, kSeconds);
    sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size() / 2));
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
        WriteMusic("cd/track04.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 96000);
        WriteMusic("cd/track05.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000);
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
    constexpr int kTracks = 5;
    double pull[kTracks] = {};
    double decode[kTracks] = {};
    const char* files[kTracks] = {"cd/track01.wav", "cd/track02.flac", "cd/track03.ogg",
                                  "cd/track04.ogg", "cd/track05.opus"};
    for (auto _ : state) {
        double wave = 0;
        for (int t = 0; t < kTracks; ++t) {
            const double seconds = scene.PullOneSecond(t + 1);
            if (t == 0) wave = seconds;
            pull[t] += seconds;
            decode[t] += scene.DecodeOneSecond(files[t]);
        }
        state.SetIterationTime(wave);
    }
    const char* names[kTracks] = {"wav", "flac", "ogg", "vorbis96k", "opus48k"};
    for (int t = 1; t < kTracks; ++t) {
        state.counters[std::string("pull_ratio_") + names[t]] = pull[t] / pull[0];
        state.counters[std::string("decode_ratio_") + names[t]] = decode[t] / decode[0];
    }
}
BENCHMARK(BM_CdPackAgainstWave)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One second of stereo music at `rate` brought to 44100 Hz by linear interpolation between
// neighbouring frames, as the drive did before it had a resampler.
void LinearSecond(const std::vector<float>& in, int rate, std::vector<float>& out) {
    for (std::size_t i = 0; i < out.size() / 2; ++i) {
        const std::uint64_t at = i * static_cast<std::uint64_t>(rate);
        const std::size_t index = at / kRate;
        const float t = static_cast<float>(at % kRate) / kRate;
        const std::size_t next = std::min(index + 1, in.size() / 2 - 1);
        for (int c = 0; c < 2; ++c) {
            out[2 * i + c] = in[2 * index + c] + (in[2 * next + c] - in[2 * index + c]) * t;
        }
    }
}

// The same second through libsoxr at the drive's quality, in the decoder's blocks.
void SoxrSecond(const std::vector<float>& in, int rate, std::vector<float>& out) {
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    soxr_t resampler = soxr_create(rate, kRate, 2, nullptr, nullptr, &quality, nullptr);
    std::size_t used = 0;
    std::size_t made = 0;
    while (made < out.size() / 2) {
        const std::size_t block = std::min<std::size_t>(2048, in.size() / 2 - used);
        std::size_t took = 0;
        std::size_t gave = 0;
        soxr_process(resampler, block > 0 ? &in[2 * used] : nullptr, block, &took, &out[2 * made],
                     std::min<std::size_t>(2048, out.size() / 2 - made), &gave);
        used += took;
        made += gave;
        if (block == 0 && gave == 0) break;
    }
    soxr_delete(resampler);
}

// The loudness pass over one second of music at `rate`, as the meter does it.
void LoudnessSecond(const std::vector<float>& in, int rate) {
    ebur128_state* meter = ebur128_init(2, static_cast<unsigned long>(rate), EBUR128_MODE_I);
    for (std::size_t at = 0; at < in.size() / 2; at += 8192) {
        ebur128_add_frames_float(meter, &in[2 * at],
                                 std::min<std::size_t>(8192, in.size() / 2 - at));
    }
    double lufs = 0;
    ebur128_loudness_global(meter, &lufs);
    benchmark::DoNotOptimize(lufs);
    ebur128_destroy(&meter);
}

void BM_CdResamplerAndLoudnessAgainstLinear(benchmark::State& state) {
    constexpr int kRates[] = {22050, 48000, 96000};
    std::vector<std::vector<float>> music;
    for (int rate : kRates) music.push_back(Music(rate, 1));
    std::vector<float> out(2 * kRate);
    double linear = 0;
    double soxr[3] = {};
    double loudness[3] = {};
    const auto time = [](auto&& work) {
        const auto t0 = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    for (auto _ : state) {
        double baseline = 0;
        for (int r = 0; r < 3; ++r) {
            baseline += time([&] { LinearSecond(music[r], kRates[r], out); });
            benchmark::DoNotOptimize(out.data());
            soxr[r] += time([&] { SoxrSecond(music[r], kRates[r], out); });
            benchmark::DoNotOptimize(out.data());
            loudness[r] += time([&] { LoudnessSecond(music[r], kRates[r]); });
        }
        linear += baseline / 3;
        state.SetIterationTime(baseline / 3);
    }
    for (int r = 0; r < 3; ++r) {
        const std::string rate = std::to_string(kRates[r] / 1000) + "k";
        state.counters["resample_ratio_" + rate] = soxr[r] / linear;
        state.counters["loudness_ratio_" + rate] = loudness[r] / linear;
    }
}
BENCHMARK(BM_CdResamplerAndLoudnessAgainstLinear)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
