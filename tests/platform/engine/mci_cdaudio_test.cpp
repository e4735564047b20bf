// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The virtual CD drive on its own: what counts as a disc, track-based positions, playing one
// track or on to the end of the disc, stopping at the position and playing on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/winapi/mci.h"
#include "support/allocation_watch.h"
#include "support/music_test_support.h"

namespace {

using CdDriveTest = MusicTest;

constexpr int kTrack = 4410;  // a tenth of a second

MCIDEVICEID OpenDrive() {
    MCI_OPEN_PARMS open{};
    open.lpstrDeviceType = "cdaudio";
    EXPECT_EQ(mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_SHAREABLE,
                              reinterpret_cast<DWORD_PTR>(&open)),
              0u);
    return open.wDeviceID;
}

MCIERROR Status(MCIDEVICEID id, DWORD item, DWORD_PTR& value) {
    MCI_STATUS_PARMS status{};
    status.dwItem = item;
    const MCIERROR error =
        mciSendCommandA(id, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status));
    value = status.dwReturn;
    return error;
}

DWORD_PTR StatusOf(MCIDEVICEID id, DWORD item) {
    DWORD_PTR value = 0;
    EXPECT_EQ(Status(id, item, value), 0u);
    return value;
}

MCIERROR Set(MCIDEVICEID id, DWORD flags, DWORD format = 0) {
    MCI_SET_PARMS set{};
    set.dwTimeFormat = format;
    return mciSendCommandA(id, MCI_SET, flags, reinterpret_cast<DWORD_PTR>(&set));
}

MCIERROR Play(MCIDEVICEID id, DWORD flags, DWORD from = 0, DWORD to = 0) {
    MCI_PLAY_PARMS play{};
    play.dwFrom = from;
    play.dwTo = to;
    return mciSendCommandA(id, MCI_PLAY, flags, reinterpret_cast<DWORD_PTR>(&play));
}

DWORD Tmsf(int track) {
    return MCI_MAKE_TMSF(static_cast<DWORD>(track), 0, 0, 0);
}

// The track heard in each stereo frame of `audio` (0 for silence), from the level on the left.
std::vector<int> TracksHeard(const std::vector<std::int16_t>& audio) {
    std::vector<int> tracks;
    for (std::size_t i = 0; i + 1 < audio.size(); i += 2) tracks.push_back(audio[i] / 1000);
    return tracks;
}

TEST_F(CdDriveTest, DiscIsTheRunOfReadableTracksFromTrackOne) {
    const MCIDEVICEID id = OpenDrive();
    EXPECT_EQ(StatusOf(id, MCI_STATUS_MEDIA_PRESENT), static_cast<DWORD_PTR>(FALSE));
    DWORD_PTR count = 0;
    EXPECT_EQ(Status(id, MCI_STATUS_NUMBER_OF_TRACKS, count), MCIERR_DEVICE_NOT_READY);
    EXPECT_EQ(Play(id, 0), MCIERR_DEVICE_NOT_READY);

    // The disc can arrive while the device is open, as when the player puts it in.
    WriteDisc({kTrack, kTrack, kTrack});
    EXPECT_EQ(StatusOf(id, MCI_STATUS_MEDIA_PRESENT), static_cast<DWORD_PTR>(TRUE));
    EXPECT_EQ(StatusOf(id, MCI_STATUS_NUMBER_OF_TRACKS), 3u);

    // A track that cannot be read ends the disc there; the tracks after it are not reached.
    // The disc is read again when the drive is opened again.
    WriteDisc({kTrack, kTrack, kTrack, kTrack, kTrack});
    std::vector<std::uint8_t> broken = MakeCdTrack(kTrack, 1);
    broken[0] = 'X';  // no longer a RIFF file
    WriteFileBytes("cd/track03.wav", broken);
    EXPECT_EQ(StatusOf(id, MCI_STATUS_NUMBER_OF_TRACKS), 3u) << "the disc holds still while open";
    MCI_GENERIC_PARMS generic{};
    mciSendCommandA(id, MCI_CLOSE, 0, reinterpret_cast<DWORD_PTR>(&generic));
    EXPECT_EQ(StatusOf(OpenDrive(), MCI_STATUS_NUMBER_OF_TRACKS), 2u);
}

TEST_F(CdDriveTest, TheFolderChangedWhileATrackPlaysLeavesTheDiscAsItWasUntilTheNextOpen) {
    WriteDisc({kTrack, kTrack, kTrack});
    MCIDEVICEID id = OpenDrive();
    ASSERT_EQ(Set(id, MCI_SET_TIME_FORMAT, MCI_FORMAT_TMSF), 0u);
    ASSERT_EQ(Play(id, MCI_FROM | MCI_TO, Tmsf(1), Tmsf(2)), 0u);
    Pull(1000);
    // While track 1 plays: track 3 is deleted, track 2 cut to a hundred frames, track 4 added.
    std::filesystem::remove("cd/track03.wav");
    std::vector<std::uint8_t> cut = MakeCdTrack(kTrack, TrackLevel(2));
    cut.resize(44 + 100 * 4);
    WriteFileBytes("cd/track02.wav", cut);
    WriteFileBytes("cd/track04.wav", MakeCdTrack(kTrack, TrackLevel(4)));
    auto heard = TracksHeard(Pull(kTrack));
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 1), kTrack - 1000);
    EXPECT_EQ(StatusOf(id, MCI_STATUS_MODE), MCI_MODE_STOP);

    // The player moves on as it would have: the same three tracks, each its old length. What
    // was decoded ahead before the change still sounds; what is gone is heard as silence; no
    // track of another number is ever heard.
    EXPECT_EQ(StatusOf(id, MCI_STATUS_NUMBER_OF_TRACKS), 3u);
    for (int track : {2, 3}) {
        // Track 3 is the last: it plays to the end of the disc.
        ASSERT_EQ(track == 3 ? Play(id, MCI_FROM, Tmsf(3))
                             : Play(id, MCI_FROM | MCI_TO, Tmsf(track), Tmsf(track + 1)),
                  0u)
            << track;
        heard = TracksHeard(Pull(kTrack));
        EXPECT_EQ(std::count(heard.begin(), heard.end(), track) +
                      std::count(heard.begin(), heard.end(), 0),
                  kTrack)
            << track;
        EXPECT_EQ(StatusOf(id, MCI_STATUS_MODE), MCI_MODE_STOP) << track;
    }

    // Opened again, the drive finds the folder as it is now: tracks 1 and 2 (track 3 is gone).
    MCI_GENERIC_PARMS generic{};
    mciSendCommandA(id, MCI_CLOSE, 0, reinterpret_cast<DWORD_PTR>(&generic));
    id = OpenDrive();
    EXPECT_EQ(StatusOf(id, MCI_STATUS_NUMBER_OF_TRACKS), 2u);
}

TEST_F(CdDriveTest, ATrackClaimingFarMoreThanItsFileHoldsPlaysWhatItHoldsWithoutMakingThatMuch) {
    std::vector<std::uint8_t> track = MakeCdTrack(kTrack, TrackLevel(1));
    track[40] = 0x00;  // the data chunk's length: 200 MB
    track[41] = 0x00;
    track[42] = 0x80;
    track[43] = 0x0C;
    WriteFileBytes("cd/track01.wav", track);
    EXPECT_EXIT(
        {
            allocation_watch::SetLimit(1 << 20);
            const MCIDEVICEID id = OpenDrive();
            const bool played = Play(id, 0) == 0 && Peak(Pull(2 * kTrack)) == TrackLevel(1);
            std::exit(played && StatusOf(id, MCI_STATUS_MODE) == MCI_MODE_STOP ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

// Any layout the sound file library reads is a track (it is converted for the mixer); a file it
// cannot read, or one without sound, is not. Either way a disc is in the drive: the drive knows
// at once that it has no track to play.
TEST_F(CdDriveTest, OnlyReadableSoundFilesAreTracks) {
    struct Case {
        const char* what;
        std::size_t offset;  // byte to change in a sound track, or where to cut it
        int value;           // new byte value, or -1 to cut the file there
        bool readable;
    };
    const Case cases[] = {
        {"sound", 0, 'R', true},
        {"not RIFF", 0, 'X', false},
        {"not WAVE", 8, 'X', false},
        {"compressed", 20, 2, false},
        {"mono", 22, 1, true},
        {"22050 Hz", 25, 0x56, true},
        {"8-bit", 34, 8, true},
        {"no data chunk", 36, 'x', false},
        {"cut inside the header", 30, -1, false},
        {"no sound at all", 44, -1, false},
        {"data claims more than the file holds", 100, -1, true},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> track = MakeCdTrack(kTrack, 1000);
        if (c.value < 0) {
            track.resize(c.offset);
        } else {
            track[c.offset] = static_cast<std::uint8_t>(c.value);
        }
        WriteFileBytes("cd/track01.wav", track);
        const MCIDEVICEID id = OpenDrive();
        EXPECT_EQ(StatusOf(id, MCI_STATUS_MEDIA_PRESENT), static_cast<DWORD_PTR>(TRUE)) << c.what;
        EXPECT_EQ(StatusOf(id, MCI_STATUS_NUMBER_OF_TRACKS), c.readable ? 1u : 0u) << c.what;
        MCI_GENERIC_PARMS generic{};
        mciSendCommandA(id, MCI_CLOSE, 0, reinterpret_cast<DWORD_PTR>(&generic));
    }
}

TEST_F(CdDriveTest, ShortenedTrackPlaysWhatItHolds) {
    std::vector<std::uint8_t> track = MakeCdTrack(kTrack, TrackLevel(1));
    track.resize(44 + 100 * 4);  // the data chunk still claims a tenth of a second
    WriteFileBytes("cd/track01.wav", track);
    const MCIDEVICEID id = OpenDrive();
    ASSERT_EQ(Play(id, 0), 0u);
    const auto heard = TracksHeard(Pull(200));
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 1), 100);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 0), 100);
    EXPECT_EQ(StatusOf(id, MCI_STATUS_MODE), MCI_MODE_STOP);
}

TEST_F(CdDriveTest, PlaysFromTrackStartToTheNextTrackStart) {
    WriteDisc({kTrack, kTrack, kTrack});
    const MCIDEVICEID id = OpenDrive();
    ASSERT_EQ(Set(id, MCI_SET_TIME_FORMAT, MCI_FORMAT_TMSF), 0u);
    ASSERT_EQ(Play(id, MCI_FROM | MCI_TO, Tmsf(2), Tmsf(3)), 0u);
    EXPECT_EQ(StatusOf(id, MCI_STATUS_MODE), MCI_MODE_PLAY);

    const auto heard = TracksHeard(Pull(kTrack + 100));
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 2), kTrack);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 0), 100);  // silence after the track
    EXPECT_EQ(heard.back(), 0);
    EXPECT_EQ(StatusOf(id, MCI_STATUS_MODE), MCI_MODE_STOP);
    EXPECT_EQ(StatusOf(id, MCI_STATUS_POSITION), Tmsf(3));
}

TEST_F(CdDriveTest, PlayFromTheLastTrackOrFromNowRunsToTheEndOfTheDisc) {
    WriteDisc({kTrack, kTrack, kTrack});
    const MCIDEVICEID id = OpenDrive();
    ASSERT_EQ(Set(id, MCI_SET_TIME_FORMAT, MCI_FORMAT_TMSF), 0u);
    ASSERT_EQ(Play(id, MCI_FROM | MCI_TO, Tmsf(1), Tmsf(2)), 0u);
    Pull(1000);
    MCI_GENERIC_PARMS generic{};
    ASSERT_EQ(mciSendCommandA(id, MCI_STOP, 0, reinterpret_cast<DWORD_PTR>(&generic)), 0u);
    EXPECT_EQ(StatusOf(id, MCI_STATUS_MODE), MCI_MODE_STOP);
    EXPECT_EQ(Peak(Pull(500)), 0);

    // From the stop point, no end given: the rest of track 1, then tracks 2 and 3.
    ASSERT_EQ(Play(id, MCI_NOTIFY), 0u);
    auto heard = TracksHeard(Pull(3 * kTrack - 2000));
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 1), kTrack - 1000);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 2), kTrack);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 3), kTrack - 1000);
    EXPECT_EQ(StatusOf(id, MCI_STATUS_MODE), MCI_MODE_PLAY);
    Pull(kTrack);
    EXPECT_EQ(StatusOf(id, MCI_STATUS_MODE), MCI_MODE_STOP);

    ASSERT_EQ(Play(id, MCI_FROM, Tmsf(3)), 0u);
    heard = TracksHeard(Pull(kTrack + 10));
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 3), kTrack);
    EXPECT_EQ(StatusOf(id, MCI_STATUS_MODE), MCI_MODE_STOP);
}

TEST_F(CdDriveTest, RefusesPositionsOffTheDiscAndUnknownSettings) {
    WriteDisc({kTrack, kTrack});
    const MCIDEVICEID id = OpenDrive();
    ASSERT_EQ(Set(id, MCI_SET_TIME_FORMAT, MCI_FORMAT_TMSF), 0u);
    EXPECT_EQ(Play(id, MCI_FROM, Tmsf(0)), MCIERR_OUTOFRANGE);
    EXPECT_EQ(Play(id, MCI_FROM, Tmsf(3)), MCIERR_OUTOFRANGE);
    EXPECT_EQ(Play(id, MCI_FROM | MCI_TO, Tmsf(1), Tmsf(3)), MCIERR_OUTOFRANGE);
    EXPECT_EQ(Play(id, MCI_FROM | MCI_TO, Tmsf(2), Tmsf(1)), MCIERR_OUTOFRANGE);
    EXPECT_EQ(Play(id, MCI_FROM, MCI_MAKE_TMSF(1, 0, 1, 0)), MCIERR_OUTOFRANGE);  // past its end
    EXPECT_EQ(Set(id, MCI_SET_TIME_FORMAT, 3), MCIERR_BAD_TIME_FORMAT);
    EXPECT_EQ(Set(id, MCI_SET_DOOR_OPEN | MCI_SET_DOOR_CLOSED), MCIERR_FLAGS_NOT_COMPATIBLE);
    EXPECT_EQ(Set(id, 0), MCIERR_MISSING_PARAMETER);
    EXPECT_EQ(Set(id, MCI_SET_DOOR_OPEN), 0u);
    EXPECT_EQ(Set(id, MCI_SET_DOOR_CLOSED), 0u);
    EXPECT_EQ(StatusOf(id, MCI_STATUS_MODE), MCI_MODE_STOP);

    // In milliseconds, the default format, positions count from the start of the disc.
    ASSERT_EQ(Set(id, MCI_SET_TIME_FORMAT, MCI_FORMAT_MILLISECONDS), 0u);
    ASSERT_EQ(Play(id, MCI_FROM | MCI_TO, 150, 200), 0u);
    const auto heard = TracksHeard(Pull(3000));
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 2), 2205);
}

}  // namespace
