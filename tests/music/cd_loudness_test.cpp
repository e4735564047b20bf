// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The loudness of CD tracks: measured as EBU R128 integrated loudness in every layout, turned
// into the gain that brings a loud track to the game's music, and heard through the drive; a
// loudly mastered pack under a busy fight drives the output limiter no harder than the game's
// own music.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <random>
#include <thread>

#include "menu/sound_options.h"
#include "platform/engine/audio_output.h"
#include "platform/engine/cd_loudness_meter.h"
#include "platform/engine/cd_track_loudness.h"
#include "platform/winapi/mci.h"
#include "settings/player_settings.h"
#include "sound/effect_voices.h"
#include "sound/sound_device.h"
#include "support/music_test_support.h"
#include "support/sound_file_writer.h"
#include "support/tone_analysis.h"

namespace {

using CdLoudnessTest = MusicTest;

// A 997 Hz sine of peak A in both channels reads 20 log10(A) LUFS; mono counts as both.
TEST_F(CdLoudnessTest, MeasuresTheIntegratedLoudnessOfEveryLayout) {
    struct Case {
        const char* path;
        PackFormat format;
        int rate;
        int channels;
        double amplitude;
    };
    const Case cases[] = {
        {"cd/stereo.wav", PackFormat::Wav, 44100, 2, 0.1},
        {"cd/mono.flac", PackFormat::Flac, 22050, 1, 0.1},
        {"cd/fast.ogg", PackFormat::Vorbis, 96000, 2, 0.5},
        {"cd/loud.wav", PackFormat::Wav, 48000, 1, 0.891},
    };
    const std::atomic<bool> go{false};
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteTones(c.path, c.format, c.rate, c.channels, 3, {{997, c.amplitude}}));
        const auto loudness = platform::MeasureTrackLoudness(c.path, go);
        ASSERT_TRUE(loudness.has_value()) << c.path;
        EXPECT_NEAR(loudness->lufs, 20 * std::log10(c.amplitude), 0.2) << c.path;
    }
    WriteFileBytes("cd/garbage.ogg", std::vector<std::uint8_t>(5000, 0x5A));
    ASSERT_TRUE(WriteTones("cd/silent.wav", PackFormat::Wav, 44100, 2, 3, {}));
    for (const char* path : {"cd/garbage.ogg", "cd/silent.wav", "cd/absent.flac"}) {
        EXPECT_FALSE(platform::MeasureTrackLoudness(path, go).has_value()) << path;
    }
    const std::atomic<bool> stop{true};
    EXPECT_FALSE(platform::MeasureTrackLoudness("cd/stereo.wav", stop).has_value());
}

TEST_F(CdLoudnessTest, OnlyTracksLouderThanTheGamesMusicAreTurnedDown) {
    const std::pair<double, float> cases[] = {
        {platform::kGameMusicLoudness, 1.0f},
        {platform::kGameMusicLoudness + 1.4, 1.0f},  // the game's own tracks lie within this
        {-30, 1.0f},                                 // quiet music stays as it is
        {platform::kGameMusicLoudness + 6, 0.501f},
        {-1, 0.266f},
    };
    for (const auto& [lufs, gain] : cases) {
        EXPECT_NEAR(platform::CdTrackGain({lufs}), gain, 0.001) << lufs;
        if (gain == 1.0f) {
            EXPECT_EQ(platform::CdTrackGain({lufs}), 1.0f) << lufs;
        }
    }
}

std::vector<std::int16_t> FileSamples(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_short(file, samples.data(), info.frames);
    sf_close(file);
    return samples;
}

// A track mastered at -1 dBFS is heard at the loudness of the game's music, a track as loud as
// the game's music exactly as its file holds it, and neither is measured twice.
TEST_F(CdLoudnessTest, ALoudTrackIsHeardAtTheGamesLoudnessAndAGameTrackBitForBit) {
    const double gameLevel = std::pow(10.0, platform::kGameMusicLoudness / 20);
    ASSERT_TRUE(WriteTones("cd/track01.wav", PackFormat::Wav, 44100, 2, 0.5, {{997, gameLevel}}));
    ASSERT_TRUE(WriteTones("cd/track02.flac", PackFormat::Flac, 48000, 2, 0.5, {{997, 0.891}}));
    MCI_OPEN_PARMS open{};
    open.lpstrDeviceType = "cdaudio";
    ASSERT_EQ(mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE, reinterpret_cast<DWORD_PTR>(&open)), 0u);
    // The drive measures its disc as it reads it, on a thread of its own.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((!platform::MeasuredCdTrackGain("cd/track01.wav") ||
            !platform::MeasuredCdTrackGain("cd/track02.flac")) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(platform::MeasuredCdTrackGain("cd/track01.wav"), 1.0f);
    MCI_PLAY_PARMS play{};
    ASSERT_EQ(mciSendCommandA(open.wDeviceID, MCI_PLAY, 0, reinterpret_cast<DWORD_PTR>(&play)), 0u);
    const std::vector<std::int16_t> heard = Pull(44100);
    const std::vector<std::int16_t> game = FileSamples("cd/track01.wav");
    ASSERT_EQ(game.size(), 44100u);
    EXPECT_TRUE(std::equal(game.begin(), game.end(), heard.begin()));
    EXPECT_NEAR(DecibelsOver(ToneAmplitude(&heard[44100 + 2 * 2205], 17640, 997), gameLevel), 0,
                0.3);
}

// A normally mastered track, as a player's pack holds one: a beat at 128 a minute (a kick on
// every beat, a bass line in eighths, a sustained chord, hi-hats on the off-beats and a bed of
// noise that differs between the speakers, so the mix is wide), squeezed by a soft clipper
// the way a mastering limiter squeezes a mix, and set to peak at -1 dBFS. Its loudness,
// about -8 LUFS, is where much of today's pop and rock is mastered: some 4 LU above the game's
// own tracks, which peak at the same -1 dBFS.
std::vector<float> MasteredMix(double seconds) {
    constexpr double kRate = 44100;
    constexpr double kBeat = 60.0 / 128;
    constexpr double kTwoPi = 2 * std::numbers::pi;
    constexpr double kChord[] = {220.0, 277.18, 329.63, 440.0};
    constexpr double kBassLine[] = {55.0, 55.0, 73.42, 65.41};  // a note a bar
    constexpr double kSqueeze = 1.4;                            // the clipper's drive
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<double> mix(2 * frames);
    std::mt19937 random(25);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    double kickPhase = 0;
    double lastHat[2] = {0, 0};
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double inBeat = std::fmod(t, kBeat);
        const double inEighth = std::fmod(t, kBeat / 2);
        const double offBeat = std::fmod(t + kBeat / 2, kBeat);
        const auto bar = static_cast<std::size_t>(t / (4 * kBeat));
        kickPhase += kTwoPi * (45 + 65 * std::exp(-inBeat / 0.03)) / kRate;
        const double kick = 0.9 * std::exp(-inBeat / 0.12) * std::sin(kickPhase);
        const double bassHz = kBassLine[bar % 4];
        const double bass =
            0.45 * (1 - std::exp(-inEighth / 0.005)) * std::exp(-inEighth / 0.4) *
            (std::sin(kTwoPi * bassHz * t) + 0.3 * std::sin(kTwoPi * 2 * bassHz * t));
        for (int c = 0; c < 2; ++c) {
            double chord = 0;
            for (double hz : kChord) chord += std::sin(kTwoPi * hz * (1 + 0.003 * c) * t);
            const double hiss = noise(random);
            const double hat = 0.35 * std::exp(-offBeat / 0.03) * (hiss - lastHat[c]);
            lastHat[c] = hiss;
            mix[2 * i + static_cast<std::size_t>(c)] =
                kick + bass + 0.07 * chord + hat + 0.06 * noise(random);
        }
    }
    double peak = 0;
    for (double& x : mix) {
        x = std::tanh(kSqueeze * x);
        peak = std::max(peak, std::abs(x));
    }
    std::vector<float> samples(mix.size());
    const double toPeak = std::pow(10.0, -1.0 / 20) / peak;
    for (std::size_t i = 0; i < mix.size(); ++i) samples[i] = static_cast<float>(mix[i] * toPeak);
    return samples;
}

// What the output limiter did while a fight went on over the music.
struct LimiterFigures {
    double shareAbove3Db = 0;  // of the pulls, those after which the gain was above -3 dB
    double shareSwinging = 0;  // of the 100 ms windows, those whose gain moved more than 1 dB
    double lowestDb = 0;       // the lowest gain seen
    int musicGaps = 0;         // pulls with a stretch in which the disc was not heard
};

// The game's own effects and its loudest CD track (track 2, -11.5 LUFS), as the data generator
// leaves them in the run folder, played as the game plays them.
class CdLoudnessUnderPlayTest : public MusicTest {
  protected:
    void SetUp() override {
        MusicTest::SetUp();
        if (!std::filesystem::exists(RunDir() + "/sfx/explosionbig.sfq") ||
            !std::filesystem::exists(RunDir() + "/cd/track02.wav")) {
            GTEST_SKIP() << "the game's data has not been generated in " << RunDir();
        }
        std::filesystem::create_directory("sfx");
        for (const auto& entry : std::filesystem::directory_iterator(RunDir() + "/sfx")) {
            std::filesystem::copy_file(entry.path(), "sfx" / entry.path().filename());
        }
    }
    void TearDown() override {
        dsShutdown();
        MusicTest::TearDown();
    }

    // Plays track `track` of the disc in "cd/" on the virtual drive, once the drive has
    // measured its loudness, under a busy fight, with the music line and the effects at the
    // game's default levels (a sound device without wave music, as when the music comes from
    // the CD). The fight, at 60 frames a second: thrust held all the time (asked every frame,
    // started again whenever it has ended), fire held (a shot every 11 frames, the ship's
    // 180 ms) and every shot blowing up a rock 15 frames later, two big rocks for every small
    // one, so that big explosions pile up to the voice cap. Each frame's sound is pulled in
    // five pulls and the limiter's gain read after each: its hold (20 ms) is longer than a
    // pull, so no dip goes unseen. The first second lets the pile of voices build up; the next
    // 20 s are measured.
    LimiterFigures Fight(int track, const std::string& path) {
        platform::ShutdownAudioOutput();
        const settings::PlayerSettings defaults;
        platform::SetMusicDeviceLevel(defaults.musicVolume);
        dsInit(false);
        dsSetVolume(kVolumeEffects, defaults.effectsVolume);

        MCI_OPEN_PARMS open{};
        open.lpstrDeviceType = "cdaudio";
        EXPECT_EQ(mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE, reinterpret_cast<DWORD_PTR>(&open)),
                  0u);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!platform::MeasuredCdTrackGain(path) &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(platform::MeasuredCdTrackGain(path).has_value()) << path;
        MCI_SET_PARMS set{};
        set.dwTimeFormat = MCI_FORMAT_TMSF;
        mciSendCommandA(open.wDeviceID, MCI_SET, MCI_SET_TIME_FORMAT,
                        reinterpret_cast<DWORD_PTR>(&set));
        MCI_PLAY_PARMS play{};
        play.dwFrom = MCI_MAKE_TMSF(static_cast<DWORD>(track), 0, 0, 0);
        EXPECT_EQ(
            mciSendCommandA(open.wDeviceID, MCI_PLAY, MCI_FROM, reinterpret_cast<DWORD_PTR>(&play)),
            0u);

        constexpr int kFrame = 735;
        constexpr int kPullsPerFrame = 5;
        constexpr int kPull = kFrame / kPullsPerFrame;
        constexpr int kWarmFrames = 60;
        constexpr int kMeasuredFrames = 1200;
        LimiterFigures figures;
        std::vector<float> gains;
        int hits = 0;
        for (int frame = 0; frame < kWarmFrames + kMeasuredFrames; ++frame) {
            dsPlaySound(SFX_THRUST, false, false);
            if (frame % 11 == 0) dsPlaySound(SFX_FIRE, true, true);
            if (frame % 11 == 4 && frame > 11) {
                dsPlaySound(++hits % 3 == 0 ? SFX_EXPLOSION_LAST : SFX_EXPLOSION_BIG, false, true);
            }
            for (int p = 0; p < kPullsPerFrame; ++p) {
                const std::vector<std::int16_t> out = Pull(kPull);
                if (frame < kWarmFrames) continue;
                gains.push_back(platform::OutputLimiterGain());
                // The effects are mono and sound the same in both speakers; the music never
                // does for long.
                int same = 0;
                int longest = 0;
                for (int i = 0; i < kPull; ++i) {
                    same = out[2 * i] == out[2 * i + 1] ? same + 1 : 0;
                    longest = std::max(longest, same);
                }
                figures.musicGaps += longest >= 16 ? 1 : 0;
            }
            // Lets the drive's decoder keep ahead of pulls that run faster than real time.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        MCI_GENERIC_PARMS close{};
        mciSendCommandA(open.wDeviceID, MCI_CLOSE, 0, reinterpret_cast<DWORD_PTR>(&close));
        dsShutdown();

        const float minus3Db = std::pow(10.0f, -3.0f / 20);
        const auto above =
            std::count_if(gains.begin(), gains.end(), [&](float g) { return g > minus3Db; });
        figures.shareAbove3Db = static_cast<double>(above) / static_cast<double>(gains.size());
        // Each window's gains, from the one in force as it starts.
        constexpr std::size_t kPullsPerWindow = 4410 / kPull;
        int windows = 0;
        int swinging = 0;
        for (std::size_t w = kPullsPerWindow; w < gains.size(); w += kPullsPerWindow) {
            const auto [low, high] = std::minmax_element(
                gains.begin() + static_cast<std::ptrdiff_t>(w - kPullsPerWindow),
                gains.begin() + static_cast<std::ptrdiff_t>(w + 1));
            ++windows;
            swinging += 20 * std::log10(*high / *low) > 1.0f ? 1 : 0;
        }
        figures.shareSwinging = static_cast<double>(swinging) / windows;
        figures.lowestDb = 20 * std::log10(*std::min_element(gains.begin(), gains.end()));
        return figures;
    }
};

std::string Describe(const LimiterFigures& f) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "limiter above -3 dB %.1f %% of the time, swinging over 1 dB in %.1f %% of "
                  "100 ms windows, lowest gain %.2f dB",
                  100 * f.shareAbove3Db, 100 * f.shareSwinging, f.lowestDb);
    return text;
}

// The loud pack under a busy fight leaves the output limiter as the game's own music does: its
// gain stays above -3 dB at least 95 % of the time. Before loud tracks were turned down, such a
// pack pulled the gain below -3 dB for about a quarter of this fight and swung it by more than
// 1 dB in some 60 % of the windows: the music pumped with every shot. A fight this busy swings
// the limiter over the game's own music too (the effects alone reach past full scale, and
// every explosion lands on the music's peaks), so the pack is held to what the game's loudest
// track does under the same fight, give or take ten points for a different beat (the pack's
// kick drum reaches its peak on every beat): more than that is pumping of the pack's own.
TEST_F(CdLoudnessUnderPlayTest, ALoudPackUnderHeavyPlayLeavesTheLimiterAsTheGamesMusicDoes) {
    ASSERT_TRUE(WriteSamples("cd/track01.flac", PackFormat::Flac, 44100, 2, MasteredMix(25)));
    std::filesystem::copy_file(RunDir() + "/cd/track02.wav", "cd/track02.wav");
    const std::atomic<bool> go{false};
    const auto pack = platform::MeasureTrackLoudness("cd/track01.flac", go);
    ASSERT_TRUE(pack.has_value());
    ASSERT_GE(pack->lufs, -9.0) << "the pack stands for loudly mastered music";
    ASSERT_LE(pack->lufs, -7.0) << "the pack stands for loudly mastered music";

    const LimiterFigures loud = Fight(1, "cd/track01.flac");
    const LimiterFigures game = Fight(2, "cd/track02.wav");
    ASSERT_EQ(loud.musicGaps, 0) << "the pack was heard all the time";
    ASSERT_EQ(game.musicGaps, 0) << "the game's track was heard all the time";

    std::printf("pack at %.1f LUFS, turned down %.1f dB: %s\n", pack->lufs,
                -20 * std::log10(platform::MeasuredCdTrackGain("cd/track01.flac").value_or(1)),
                Describe(loud).c_str());
    std::printf("the game's track 2 under the same fight: %s\n", Describe(game).c_str());
    RecordProperty("pack_share_above_minus_3_db", std::to_string(loud.shareAbove3Db));
    RecordProperty("pack_share_of_windows_swinging", std::to_string(loud.shareSwinging));
    RecordProperty("pack_lowest_gain_db", std::to_string(loud.lowestDb));
    RecordProperty("game_share_of_windows_swinging", std::to_string(game.shareSwinging));
    EXPECT_GE(loud.shareAbove3Db, 0.95) << Describe(loud);
    EXPECT_LE(loud.shareSwinging, game.shareSwinging + 0.10)
        << "pack: " << Describe(loud) << "; game: " << Describe(game);
}

}  // namespace
