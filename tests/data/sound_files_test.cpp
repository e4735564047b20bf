// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The sounds, the streamed music and the disc: RIFF WAVE PCM files laid out as the wave loader
// reads them, in the formats and lengths the game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "data_readers.h"
#include "support/test_host_fixture.h"

namespace {

using datatest::ReadWave;
using datatest::Wave;

struct WaveCase {
    const char* path;  // under the run folder
    int channels;
    int bits;
    int rate;  // 0: any
    double minSeconds, maxSeconds;
};

const WaveCase kWaves[] = {
    {"sfx/fast8bitmono.sfq", 1, 8, 0, 30.0, 600.0}, {"sfx/thrust.sfq", 1, 16, 0, 0.2, 2.0},
    {"sfx/fire2.sfq", 1, 16, 0, 0.05, 0.6},         {"sfx/explosionbig.sfq", 1, 16, 0, 0.8, 4.0},
    {"sfx/explosionlast.sfq", 1, 16, 0, 0.3, 2.0},  {"sfx/844.sfq", 1, 16, 0, 0.1, 1.5},
    {"cd/track01.wav", 2, 16, 44100, 20.0, 60.0},   {"cd/track02.wav", 2, 16, 44100, 20.0, 60.0},
    {"cd/track03.wav", 2, 16, 44100, 20.0, 60.0},
};

Wave Load(const std::string& path) {
    auto w = ReadWave(RunDir() + "/" + path);
    EXPECT_TRUE(w.has_value()) << path << " is not a readable RIFF WAVE file";
    return w.value_or(Wave{});
}

double Peak(const std::vector<double>& s, size_t from, size_t to) {
    double p = 0;
    for (size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

double Rms(const std::vector<double>& s, size_t from, size_t to) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = from; i < to && i < s.size(); ++i, ++n) sum += s[i] * s[i];
    return n ? std::sqrt(sum / n) : 0.0;
}

TEST(SoundFiles, EveryWaveIsPcmInTheExpectedFormatAndLength) {
    for (const WaveCase& c : kWaves) {
        SCOPED_TRACE(c.path);
        Wave w = Load(c.path);
        EXPECT_EQ(w.formatTag, 1);
        EXPECT_EQ(w.channels, c.channels);
        EXPECT_EQ(w.bitsPerSample, c.bits);
        if (c.rate) {
            EXPECT_EQ(w.sampleRate, static_cast<uint32_t>(c.rate));
        }
        EXPECT_EQ(w.blockAlign, c.channels * c.bits / 8);
        EXPECT_EQ(w.bytesPerSecond, w.sampleRate * w.blockAlign);
        EXPECT_GE(w.Seconds(), c.minSeconds);
        EXPECT_LE(w.Seconds(), c.maxSeconds);
        // Loud enough to hear, never clipped at full scale.
        const double peak = Peak(w.samples, 0, w.samples.size());
        EXPECT_GT(peak, 0.3);
        EXPECT_LT(peak, 0.99);
    }
}

// The loader searches for "fmt " and then for "data" after it, skipping other chunks; the
// files carry a LIST chunk in between so that search is exercised by the real game.
TEST(SoundFiles, ChunksComeInTheOrderTheLoaderSearches) {
    for (const WaveCase& c : kWaves) {
        SCOPED_TRACE(c.path);
        Wave w = Load(c.path);
        std::vector<std::string> ids;
        for (const auto& chunk : w.chunks) ids.push_back(chunk.id);
        auto fmt = std::find(ids.begin(), ids.end(), "fmt ");
        auto data = std::find(ids.begin(), ids.end(), "data");
        ASSERT_NE(fmt, ids.end());
        ASSERT_NE(data, ids.end());
        EXPECT_LT(fmt, data);
        EXPECT_NE(std::find(fmt, data, "LIST"), data) << "no chunk to skip before the samples";
    }
}

// Effects start and end softly, so a replay (the held thrust key) or a cut at the end does
// not click.
TEST(SoundFiles, EffectsBeginAndEndWithoutAClick) {
    for (const WaveCase& c : kWaves) {
        if (std::string(c.path).rfind("sfx/", 0) != 0 || c.bits != 16) continue;
        SCOPED_TRACE(c.path);
        Wave w = Load(c.path);
        const size_t edge = w.sampleRate / 500;  // 2 ms
        EXPECT_LT(std::abs(w.samples.front()), 0.05);
        EXPECT_LT(Peak(w.samples, w.samples.size() - edge, w.samples.size()), 0.05);
    }
}

// The streamed music plays round and round: its end must run into its start at the same
// loudness and without a jump bigger than the music itself makes.
TEST(SoundFiles, StreamedMusicLoopsWithoutASeam) {
    Wave w = Load("sfx/fast8bitmono.sfq");
    ASSERT_GT(w.samples.size(), static_cast<size_t>(w.sampleRate));
    const size_t tenth = w.sampleRate / 10, n = w.samples.size();
    const double head = Rms(w.samples, 0, tenth), tail = Rms(w.samples, n - tenth, n);
    EXPECT_GT(head, 0.02);
    EXPECT_GT(tail, 0.02);
    EXPECT_LT(std::max(head, tail) / std::min(head, tail), 3.0);
    double biggestStep = 0;
    for (size_t i = 1; i < n; ++i)
        biggestStep = std::max(biggestStep, std::abs(w.samples[i] - w.samples[i - 1]));
    EXPECT_LE(std::abs(w.samples.front() - w.samples.back()), biggestStep);
}

TEST(SoundFiles, DiscTracksAreDistinctMusic) {
    std::vector<std::vector<double>> tracks;
    for (const char* path : {"cd/track01.wav", "cd/track02.wav", "cd/track03.wav"})
        tracks.push_back(Load(path).samples);
    for (size_t a = 0; a < tracks.size(); ++a)
        for (size_t b = a + 1; b < tracks.size(); ++b) {
            // Compare ten seconds in: the same stretch of two different tunes differs widely.
            const size_t from = 44100 * 2 * 10, to = from + 44100 * 2;
            ASSERT_LT(to, std::min(tracks[a].size(), tracks[b].size()));
            double diff = 0;
            for (size_t i = from; i < to; ++i) diff += std::abs(tracks[a][i] - tracks[b][i]);
            EXPECT_GT(diff / (to - from), 0.02) << "tracks " << a + 1 << " and " << b + 1;
        }
    // The virtual drive counts tracks up to the first missing number.
    EXPECT_FALSE(std::filesystem::exists(RunDir() + "/cd/track00.wav"));
}

}  // namespace
