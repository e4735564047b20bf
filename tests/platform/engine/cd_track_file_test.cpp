// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The virtual CD's track files: which names make a track, and the track readers that turn every
// format, rate and channel count into the same 44100 Hz stereo music, read through or after a
// seek.
#include "platform/engine/cd_track_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "support/music_test_support.h"
#include "support/sound_file_writer.h"

namespace {

using CdTrackFileTest = MusicTest;

TEST_F(CdTrackFileTest, TrackNamesMatchInAnyCaseWithOneOrTwoDigits) {
    for (const char* name :
         {"Track1.flac", "TRACK02.OGG", "track2.wav", "track03.Opus", "track3.ogg", "track10.mp3",
          "track99.wav", "track004.wav", "track5.txt", "track.wav", "mytrack06.wav",
          "track07.wav.bak", "track100.mp3", "track0.wav", "track08", "track 09.wav"}) {
        WriteFile(std::string("cd/") + name, {0});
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
        const auto reader = platform::OpenCdTrack("cd/track01.x");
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

TEST_F(CdTrackFileTest, FilesThatAreNoTrackDoNotOpen) {
    WriteFile("cd/garbage.flac", std::vector<std::uint8_t>(4000, 0x5A));
    WriteFile("cd/empty.ogg", {});
    ASSERT_TRUE(WriteToneTrack("cd/silent.wav", PackFormat::Wav, 44100, 2, 0, 1));
    ASSERT_TRUE(WriteToneTrack("cd/whole.flac", PackFormat::Flac, 44100, 2, 0.1, 1));
    for (const char* path : {"cd/garbage.flac", "cd/empty.ogg", "cd/silent.wav", "cd/absent.mp3"}) {
        EXPECT_EQ(platform::OpenCdTrack(path), nullptr) << path;
    }
    EXPECT_NE(platform::OpenCdTrack("cd/whole.flac"), nullptr);
}

}  // namespace
