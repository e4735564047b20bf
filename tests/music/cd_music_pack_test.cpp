// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Music packs on the virtual disc: tracks in FLAC, Ogg Vorbis, Opus and MP3 under loose names,
// at other rates and in mono, play through every CD command of the player exactly as a disc of
// CD-format WAV tracks does; the track readers give the same music in every format.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

#include "music/cd_audio.h"
#include "platform/engine/cd_track_file.h"
#include "platform/winapi/mci.h"
#include "support/music_test_support.h"
#include "support/sound_file_writer.h"
#include "support/tone_analysis.h"

namespace {

constexpr double kSeconds = 0.2;
constexpr int kTrack = 8820;  // kSeconds at 44100 Hz
constexpr int kWindow = 441;  // the stretch the track heard is judged on

struct PackTrack {
    std::string name;
    PackFormat format;
    int rate;
    int channels;
};

// The track whose tone is heard in `audio` (left channel), judged by its loudness; 0 for
// silence.
int TrackOfTone(const std::int16_t* audio, int frames) {
    double sum = 0;
    for (int i = 0; i < frames; ++i) sum += static_cast<double>(audio[2 * i]) * audio[2 * i];
    const double peak = std::sqrt(2 * sum / frames);
    const double track = std::log2(peak / 1000.0);
    return track < 0.5 ? 0 : static_cast<int>(std::lround(track));
}

// The tracks heard one after another in `audio`, as "1 2 0": a track counts once it fills two
// windows in a row, so that the windows across a change do not count.
std::string TracksHeard(const std::vector<std::int16_t>& audio) {
    std::string heard;
    int last = -1;
    int previous = -1;
    for (std::size_t at = 0; at + 2 * kWindow <= audio.size(); at += 2 * kWindow) {
        const int track = TrackOfTone(&audio[at], kWindow);
        if (track == previous && track != last) {
            if (!heard.empty()) heard += ' ';
            heard += std::to_string(track);
            last = track;
        }
        previous = track;
    }
    return heard;
}

class CdMusicPackTest : public MusicTest {
  protected:
    void WritePack(const std::vector<PackTrack>& tracks) {
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            const PackTrack& t = tracks[i];
            ASSERT_TRUE(WriteToneTrack("cd/" + t.name, t.format, t.rate, t.channels, kSeconds,
                                       static_cast<int>(i) + 1))
                << t.name;
        }
    }

    std::string DriveStatus(DWORD item) {
        MCI_STATUS_PARMS status{};
        status.dwItem = item;
        mciSendCommandA(CdAudioSnapshot().deviceId, MCI_STATUS, MCI_STATUS_ITEM,
                        reinterpret_cast<DWORD_PTR>(&status));
        if (item == MCI_STATUS_MODE) return status.dwReturn == MCI_MODE_PLAY ? "play" : "stop";
        const auto p = static_cast<DWORD>(status.dwReturn);
        char text[32];
        std::snprintf(text, sizeof text, "%u:%u:%u:%u", MCI_TMSF_TRACK(p), MCI_TMSF_MINUTE(p),
                      MCI_TMSF_SECOND(p), MCI_TMSF_FRAME(p));
        return text;
    }

    // Every CD command of the player on the disc in "cd/", and what each one did: the tracks
    // heard after it, the player's track, the drive's position and mode.
    std::vector<std::string> PlayThroughEveryCommand() {
        std::vector<std::string> log;
        const auto after = [&](const char* step, int frames) {
            const std::string heard = TracksHeard(Pull(frames));
            log.push_back(std::string(step) + ": heard " + heard + ", track " +
                          std::to_string(CdAudioSnapshot().currentTrack) + ", at " +
                          DriveStatus(MCI_STATUS_POSITION) + ", " + DriveStatus(MCI_STATUS_MODE));
        };
        // A second a clock read, so that a disc the drive does not find ends the start-up
        // waits instead of holding the test.
        Host().onClockRead = [](host::TestHost& h) { h.now += 1000; };
        CDInit(true);
        after("start", kTrack / 2);
        CDProcess(CD_NEXT_TRACK);
        after("next", kTrack / 2);
        CDProcess(CD_PAUSE);
        after("pause", kTrack);
        CDProcess(CD_RESUME);
        after("resume", kTrack);
        CDProcess(CD_UPDATE);
        after("update", kTrack / 2);
        CDProcess(CD_PREV_TRACK);
        after("previous", kTrack + kTrack / 4);
        CDProcess(CD_UPDATE);
        after("track end", kTrack / 2);
        CDProcess(CD_PREV_TRACK);
        CDProcess(CD_PREV_TRACK);
        after("previous twice", kTrack + kTrack / 4);
        after("disc end", 2 * kTrack);
        CDProcess(CD_UPDATE);
        after("wrap", kTrack / 4);
        CDProcess(CD_STOP);
        after("stop", kTrack / 4);
        CDProcess(CD_CLOSE);
        CDInit(false);
        return log;
    }

    // The same commands on the same music as CD-format WAV tracks.
    std::vector<std::string> PlayWaveDiscThroughEveryCommand(int tracks) {
        std::filesystem::remove_all("cd");
        std::vector<PackTrack> wave;
        for (int i = 1; i <= tracks; ++i) {
            wave.push_back({"track0" + std::to_string(i) + ".wav", PackFormat::Wav, 44100, 2});
        }
        WritePack(wave);
        return PlayThroughEveryCommand();
    }
};

TEST_F(CdMusicPackTest, WaveDiscGoesThroughEveryCommand) {
    // The disc plays on from track to track; the player's track follows the one heard, so the
    // track keys step from it, and the end of the disc wraps to track 1.
    const std::vector<std::string> expected = {
        "start: heard 1, track 1, at 1:0:0:7, play",
        "next: heard 2, track 2, at 2:0:0:7, play",
        "pause: heard 0, track 2, at 2:0:0:7, stop",
        "resume: heard 2 3, track 2, at 3:0:0:7, play",
        "update: heard 3, track 3, at 4:0:0:0, play",
        "previous: heard 3 4, track 3, at 4:0:0:3, play",
        "track end: heard 4, track 4, at 4:0:0:11, play",
        "previous twice: heard 2 3, track 2, at 3:0:0:3, play",
        "disc end: heard 3 4 0, track 2, at 4:0:0:15, stop",
        "wrap: heard 1, track 1, at 1:0:0:3, play",
        "stop: heard 0, track 1, at 1:0:0:3, stop",
    };
    EXPECT_EQ(PlayWaveDiscThroughEveryCommand(4), expected);
}

// Each pack holds four tracks under loose names, at other rates and in mono.
struct PackCase {
    const char* what;
    std::vector<PackTrack> tracks;
};

void PrintTo(const PackCase& c, std::ostream* os) {
    *os << c.what;
}

class CdMusicPackFormatTest : public CdMusicPackTest,
                              public ::testing::WithParamInterface<PackCase> {};

TEST_P(CdMusicPackFormatTest, PlaysLikeTheWaveDisc) {
    for (const PackTrack& t : GetParam().tracks) {
        if (!CanWritePackFormat(t.format, t.rate, t.channels)) {
            GTEST_SKIP() << "this libsndfile cannot write " << PackFormatName(t.format)
                         << ", so no such pack can be made";
        }
    }
    WritePack(GetParam().tracks);
    const std::vector<std::string> pack = PlayThroughEveryCommand();
    EXPECT_EQ(pack, PlayWaveDiscThroughEveryCommand(4));
}

INSTANTIATE_TEST_SUITE_P(Packs, CdMusicPackFormatTest,
                         ::testing::Values(PackCase{"FlacOggOpus",
                                                    {{"Track1.flac", PackFormat::Flac, 32000, 1},
                                                     {"track02.OGG", PackFormat::Vorbis, 44100, 2},
                                                     {"TRACK03.opus", PackFormat::Opus, 48000, 2},
                                                     {"track4.Ogg", PackFormat::Vorbis, 22050, 1}}},
                                           PackCase{"Mp3",
                                                    {{"track01.mp3", PackFormat::Mp3, 44100, 2},
                                                     {"Track2.MP3", PackFormat::Mp3, 22050, 1},
                                                     {"track03.mp3", PackFormat::Mp3, 32000, 2},
                                                     {"track04.mp3", PackFormat::Mp3, 48000, 1}}}),
                         [](const ::testing::TestParamInfo<PackCase>& info) {
                             return std::string(info.param.what);
                         });

// The lines of `text`.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        lines.push_back(text.substr(at, end - at));
    }
    return lines;
}

TEST_F(CdMusicPackTest, UnreadableFileEndsTheDiscAndACutFilePlaysOnAsSilenceEachNamedOnce) {
    WritePack({{"Track1.flac", PackFormat::Flac, 44100, 2},
               {"track02.ogg", PackFormat::Vorbis, 44100, 2},
               {"track03.opus", PackFormat::Opus, 48000, 2}});
    const std::vector<std::uint8_t> garbage(5000, 0x5A);
    WriteFileBytes("cd/track02.ogg", garbage);
    Host().onClockRead = [](host::TestHost& h) { h.now += 1000; };
    ::testing::internal::CaptureStderr();
    CDInit(true);
    EXPECT_EQ(CdAudioSnapshot().trackCount, 1);
    EXPECT_EQ(TracksHeard(Pull(kTrack + kTrack / 4)), "1 0");
    CDProcess(CD_UPDATE);
    CDProcess(CD_CLOSE);
    CDInit(false);
    std::vector<std::string> log = Lines(ReadText("cdError.log"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("cd/track02.ogg: ", 0), 0u) << log[0];
    EXPECT_GT(log[0].size(), std::string("cd/track02.ogg: ").size());
    EXPECT_EQ(Lines(::testing::internal::GetCapturedStderr()),
              std::vector<std::string>{"Brakmoor: " + log[0]});

    // A FLAC file cut in the middle still says how long it is: its track keeps its place on
    // the disc, plays what the file holds and then silence until the next track is due.
    std::filesystem::remove("cd/track02.ogg");
    ASSERT_TRUE(WriteToneTrack("cd/track02.flac", PackFormat::Flac, 44100, 2, kSeconds, 2));
    std::filesystem::resize_file("cd/track02.flac",
                                 std::filesystem::file_size("cd/track02.flac") / 2);
    CDInit(true);
    EXPECT_EQ(CdAudioSnapshot().trackCount, 3);
    for (int pass = 0; pass < 2; ++pass) {
        CDProcess(CD_NEXT_TRACK);
        EXPECT_EQ(TracksHeard(Pull(kTrack)), "2 0");
        EXPECT_EQ(DriveStatus(MCI_STATUS_POSITION), "3:0:0:0");
        CDProcess(CD_UPDATE);
        EXPECT_EQ(TracksHeard(Pull(kTrack / 2)), "3");
        CDProcess(CD_PREV_TRACK);
        CDProcess(CD_PREV_TRACK);
    }
    log = Lines(ReadText("cdError.log"));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].rfind("cd/track02.flac: the sound ends early, at 0.", 0), 0u) << log[1];
    EXPECT_NE(log[1].find(" of 0.20 s"), std::string::npos) << log[1];
}

// A pack of fast, lossy and slow tracks, each a tone of its own, through every CD command: in
// each tenth of a second the tone of the track due sounds at its pitch and level with nothing
// the rate conversion could add within 60 dB, and there is no silence where music is due.
TEST_F(CdMusicPackTest, FastLossyAndSlowTracksPlayThroughEveryCommandAtTheirPitch) {
    struct Track {
        std::string name;
        PackFormat format;
        int rate;
        double hz;
    };
    const Track pack[] = {{"track01.ogg", PackFormat::Vorbis, 96000, 1000},
                          {"track02.opus", PackFormat::Opus, 48000, 2500},
                          {"track03.flac", PackFormat::Flac, 22050, 7000}};
    constexpr double kLevel = 0.3;
    for (const Track& t : pack) {
        if (!CanWritePackFormat(t.format, t.rate, 2)) {
            GTEST_SKIP() << "this libsndfile cannot write " << PackFormatName(t.format);
        }
        ASSERT_TRUE(WriteTones("cd/" + t.name, t.format, t.rate, 2, 0.3, {{t.hz, kLevel}}));
    }
    constexpr int kWindow = 4410;
    // What each tenth of a second holds: "1", "2", "3" for a track's tone alone, "-" for
    // silence, "?" for anything else.
    const auto listen = [&](int windows) {
        const std::vector<std::int16_t> audio = Pull(windows * kWindow);
        std::string heard;
        for (int w = 0; w < windows; ++w) {
            const std::int16_t* at = &audio[2 * static_cast<std::size_t>(w) * kWindow];
            std::string label = Peak(audio, 2 * static_cast<std::size_t>(w) * kWindow,
                                     2 * static_cast<std::size_t>(w + 1) * kWindow) == 0
                                    ? "-"
                                    : "?";
            for (int n = 0; n < 3; ++n) {
                const Track& t = pack[n];
                if (std::abs(DecibelsOver(ToneAmplitude(at, kWindow, t.hz), kLevel)) > 1) continue;
                // Where a converter without a filter puts the source's image of the tone.
                const double image = std::fmod(t.rate - t.hz, 44100.0);
                bool clean =
                    DecibelsOver(ToneAmplitude(at, kWindow, image > 22050 ? 44100 - image : image),
                                 kLevel) < -60;
                for (int other = 0; other < 3; ++other) {
                    clean = clean &&
                            (other == n || DecibelsOver(ToneAmplitude(at, kWindow, pack[other].hz),
                                                        kLevel) < -60);
                }
                if (clean) label = std::to_string(n + 1);
            }
            heard += label;
        }
        return heard;
    };
    // The whole disc, under a second, fits the drive's read-ahead, so the test may listen
    // faster than real time without outrunning the decoder.
    Host().onClockRead = [](host::TestHost& h) { h.now += 1000; };
    CDInit(true);
    ASSERT_EQ(CdAudioSnapshot().trackCount, 3);
    std::vector<std::string> heard;
    heard.push_back("start " + listen(2));
    CDProcess(CD_NEXT_TRACK);
    heard.push_back("next " + listen(2));
    CDProcess(CD_PAUSE);
    heard.push_back("pause " + listen(1));
    CDProcess(CD_RESUME);
    heard.push_back("resume " + listen(3));
    CDProcess(CD_UPDATE);
    heard.push_back("update " + listen(2));
    CDProcess(CD_UPDATE);
    heard.push_back("wrap " + listen(2));
    CDProcess(CD_PREV_TRACK);
    heard.push_back("previous " + listen(2));
    CDProcess(CD_NEXT_TRACK);
    heard.push_back("next " + listen(2));
    CDProcess(CD_STOP);
    heard.push_back("stop " + listen(1));
    const std::vector<std::string> expected = {"start 11",    "next 22",   "pause -",
                                               "resume 233",  "update 3-", "wrap 11",
                                               "previous 33", "next 11",   "stop -"};
    EXPECT_EQ(heard, expected);
}

}  // namespace
