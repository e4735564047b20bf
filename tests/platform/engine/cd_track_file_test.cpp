// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The virtual CD's track files: which names make a track, and the track readers that turn every
// format, rate and channel count into the same 44100 Hz stereo music, read through or after a
// seek.
#include "platform/engine/cd_track_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "support/music_test_support.h"
#include "support/sound_file_writer.h"
#include "support/tone_analysis.h"

namespace {

using CdTrackFileTest = MusicTest;

TEST_F(CdTrackFileTest, TrackNamesMatchInAnyCaseWithOneOrTwoDigits) {
    for (const char* name :
         {"Track1.flac", "TRACK02.OGG", "track2.wav", "track03.Opus", "track3.ogg", "track10.mp3",
          "track99.wav", "track004.wav", "track5.txt", "track.wav", "mytrack06.wav",
          "track07.wav.bak", "track100.mp3", "track0.wav", "track08", "track 09.wav"}) {
        WriteFileBytes(std::string("cd/") + name, {0});
    }
    std::filesystem::create_directories("cd/track11.wav");  // names a folder, still listed
    const std::vector<std::string> files = platform::ListCdTrackFiles("cd");
    ASSERT_EQ(files.size(), 99u);
    std::vector<std::string> expected(99);
    expected[0] = "cd/Track1.flac";
    expected[1] = "cd/track2.wav";  // WAV comes first, whatever the digits
    expected[2] = "cd/track3.ogg";  // Ogg is tried before Opus
    expected[9] = "cd/track10.mp3";
    expected[10] = "cd/track11.wav";
    expected[98] = "cd/track99.wav";
    EXPECT_EQ(files, expected);
    EXPECT_EQ(platform::ListCdTrackFiles("no-such-folder"), std::vector<std::string>(99));
}

struct FormatCase {
    PackFormat format;
    int rate;
    int channels;
    int tolerance;  // largest difference from the ideal tone, in 16-bit steps
};

TEST_F(CdTrackFileTest, EveryFormatReadsAsTheToneAt44100HzStereoAndSeeksToAnyFrame) {
    const FormatCase cases[] = {
        {PackFormat::Wav, 44100, 2, 1},      {PackFormat::Wav, 8000, 1, 150},
        {PackFormat::Flac, 44100, 2, 1},     {PackFormat::Flac, 32000, 1, 40},
        {PackFormat::Vorbis, 44100, 2, 300}, {PackFormat::Vorbis, 22050, 1, 300},
        {PackFormat::Opus, 48000, 2, 500},   {PackFormat::Mp3, 44100, 2, 300},
        {PackFormat::Mp3, 22050, 1, 300},
    };
    constexpr int kTrackNumber = 3;
    constexpr std::uint64_t kFrames = 22050;  // half a second
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(std::string(PackFormatName(c.format)) + " at " + std::to_string(c.rate) +
                     " Hz, " + std::to_string(c.channels) + " channels");
        if (!CanWritePackFormat(c.format, c.rate, c.channels)) {
            std::printf("[  SKIPPED ] %s: this libsndfile cannot write it\n",
                        PackFormatName(c.format));
            continue;
        }
        ASSERT_TRUE(
            WriteToneTrack("cd/track01.x", c.format, c.rate, c.channels, 0.5, kTrackNumber));
        std::string problem;
        const auto reader = platform::OpenCdTrack("cd/track01.x", problem);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->Frames(), kFrames);

        std::vector<std::int16_t> whole(2 * kFrames + 2);
        ASSERT_EQ(reader->Read(whole.data(), kFrames + 1), kFrames);
        // Lossy coders smear the first and last moments; judge the tone between them.
        int worst = 0;
        for (std::uint64_t i = 2000; i < kFrames - 2000; ++i) {
            const double ideal = TrackTonePeak(kTrackNumber) *
                                 std::sin(2 * std::numbers::pi * kToneHz * i / 44100.0);
            worst = std::max(worst, static_cast<int>(std::abs(whole[2 * i] - ideal)));
            ASSERT_EQ(whole[2 * i], whole[2 * i + 1]) << i;
        }
        EXPECT_LE(worst, c.tolerance);

        for (std::uint64_t at : {std::uint64_t{7}, std::uint64_t{12345}, kFrames - 300}) {
            ASSERT_TRUE(reader->Seek(at));
            std::vector<std::int16_t> part(2 * 400);
            ASSERT_EQ(reader->Read(part.data(), 400), std::min<std::uint64_t>(400, kFrames - at));
            int differs = 0;
            for (std::size_t i = 0; i < std::min<std::uint64_t>(400, kFrames - at) * 2; ++i) {
                differs = std::max(differs, std::abs(part[i] - whole[2 * at + i]));
            }
            EXPECT_LE(differs, c.tolerance) << "after a seek to " << at;
        }
        EXPECT_FALSE(reader->Seek(kFrames + 1));
    }
}

// The whole of a track read front to back, in the pieces the decoder thread asks for.
std::vector<std::int16_t> ReadWhole(platform::CdTrackReader& reader) {
    std::vector<std::int16_t> audio(2 * reader.Frames());
    std::size_t done = 0;
    while (done < reader.Frames()) {
        const std::size_t got = reader.Read(&audio[2 * done], 4096);
        if (got == 0) break;
        done += got;
    }
    audio.resize(2 * done);
    return audio;
}

// Another rate is brought to 44100 Hz with the tone at its own pitch and level, and what the
// conversion could add, the images of a low rate's tone and the aliases of a high rate's sound
// above 22050 Hz, stays 60 dB below the tone.
TEST_F(CdTrackFileTest, EveryRateKeepsItsPitchAndAddsNothingWithin60dB) {
    struct RateCase {
        int rate;
        int channels;
    };
    const RateCase cases[] = {{8000, 1},  {11025, 2}, {16000, 1}, {22050, 2},  {32000, 2},
                              {48000, 2}, {88200, 1}, {96000, 2}, {176400, 2}, {192000, 1}};
    constexpr double kLevel = 0.4;
    for (const RateCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
        std::vector<Tone> tones;
        std::vector<double> unwanted;
        double tone = 0;
        if (c.rate < 44100) {
            tone = 0.35 * c.rate;
            for (int k = 1; k * c.rate - tone < 22000; ++k) {
                unwanted.push_back(k * c.rate - tone);
                if (k * c.rate + tone < 22000) unwanted.push_back(k * c.rate + tone);
            }
        } else {
            tone = 5000;
            const double above = c.rate == 48000 ? 23500 : 0.42 * c.rate;
            tones.push_back({above, kLevel});
            const double folded = std::fmod(above, 44100.0);
            unwanted.push_back(folded > 22050 ? 44100 - folded : folded);
        }
        tones.push_back({tone, kLevel});
        ASSERT_TRUE(
            WriteTones("cd/track01.wav", PackFormat::WavFloat, c.rate, c.channels, 1.5, tones));
        std::string problem;
        const auto reader = platform::OpenCdTrack("cd/track01.wav", problem);
        ASSERT_NE(reader, nullptr) << problem;
        EXPECT_EQ(reader->Frames(), std::lround(1.5 * c.rate) * 44100 / c.rate);
        const std::vector<std::int16_t> audio = ReadWhole(*reader);
        ASSERT_EQ(audio.size(), 2 * reader->Frames());
        // One second from the middle: a Hann window one second long tells 0.2 Hz apart, so the
        // level at the exact frequency shows the pitch too.
        const std::int16_t* middle = &audio[2 * 8820];
        EXPECT_NEAR(DecibelsOver(ToneAmplitude(middle, 44100, tone), kLevel), 0, 0.2) << tone;
        for (double hz : unwanted) {
            EXPECT_LT(DecibelsOver(ToneAmplitude(middle, 44100, hz), kLevel), -60) << hz << " Hz";
        }
        for (std::size_t i = 0; i < audio.size(); i += 2) ASSERT_EQ(audio[i], audio[i + 1]) << i;
    }
}

// A fast Ogg Vorbis track is decoded once, front to back: with its beginning destroyed after
// play started, a reader that went back to the start to find its place could not go on.
TEST_F(CdTrackFileTest, A96kHzVorbisTrackIsReadOnWithoutGoingBackToItsStart) {
    if (!CanWritePackFormat(PackFormat::Vorbis, 96000, 2)) {
        GTEST_SKIP() << "this libsndfile cannot write Ogg Vorbis";
    }
    // A tone over a spread of faint ones, so that the coder has something to write: the first
    // second alone then fills more of the file than is destroyed below.
    std::vector<Tone> tones = {{441, 0.25}};
    for (int k = 1; k <= 30; ++k) tones.push_back({700.0 * k + 37, 0.004});
    ASSERT_TRUE(WriteTones("cd/track01.ogg", PackFormat::Vorbis, 96000, 2, 8, tones));
    ASSERT_GT(std::filesystem::file_size("cd/track01.ogg"), 8u * 8192);
    std::string problem;
    const auto reader = platform::OpenCdTrack("cd/track01.ogg", problem);
    ASSERT_NE(reader, nullptr) << problem;
    ASSERT_EQ(reader->Frames(), 8u * 44100);
    std::vector<std::int16_t> start(2 * 44100);
    for (std::size_t done = 0; done < 44100; done += 1024) {
        ASSERT_EQ(reader->Read(&start[2 * done], std::min<std::size_t>(1024, 44100 - done)),
                  std::min<std::size_t>(1024, 44100 - done));
    }
    {
        std::fstream file("cd/track01.ogg", std::ios::in | std::ios::out | std::ios::binary);
        const std::vector<char> zeros(8192, 0);
        file.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    }
    const std::vector<std::int16_t> rest = ReadWhole(*reader);
    ASSERT_EQ(rest.size(), 2u * 7 * 44100);
    for (std::size_t second = 0; second < 7; ++second) {
        EXPECT_NEAR(DecibelsOver(ToneAmplitude(&rest[2 * 44100 * second], 44100, 441), 0.25), 0,
                    0.5)
            << "second " << second + 1;
    }
}

TEST_F(CdTrackFileTest, FilesThatAreNoTrackDoNotOpenAndSayWhy) {
    WriteFileBytes("cd/garbage.flac", std::vector<std::uint8_t>(4000, 0x5A));
    WriteFileBytes("cd/empty.ogg", {});
    ASSERT_TRUE(WriteToneTrack("cd/silent.wav", PackFormat::Wav, 44100, 2, 0, 1));
    ASSERT_TRUE(WriteToneTrack("cd/whole.flac", PackFormat::Flac, 44100, 2, 0.1, 1));
    ASSERT_TRUE(WriteToneTrack("cd/five.wav", PackFormat::Wav, 44100, 1, 0.1, 1));
    // Five channels: the format byte of the channel count.
    std::string five = ReadText("cd/five.wav");
    five[22] = 5;
    WriteFileBytes("cd/five.wav", std::vector<std::uint8_t>(five.begin(), five.end()));
    const std::pair<const char*, const char*> cases[] = {
        {"cd/garbage.flac", ""},
        {"cd/empty.ogg", ""},
        {"cd/silent.wav", "the file holds no sound"},
        {"cd/absent.mp3", "No such file"},
        {"cd/five.wav", "5 channels"},
    };
    for (const auto& [path, why] : cases) {
        std::string problem;
        EXPECT_EQ(platform::OpenCdTrack(path, problem), nullptr) << path;
        EXPECT_NE(problem, "") << path;
        EXPECT_NE(problem.find(why), std::string::npos) << path << ": " << problem;
    }
    std::string problem = "old";
    EXPECT_NE(platform::OpenCdTrack("cd/whole.flac", problem), nullptr);
    EXPECT_EQ(problem, "");
}

}  // namespace
