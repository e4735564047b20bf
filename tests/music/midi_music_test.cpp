// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The MIDI player as the game drives it: started from the options page, repeated by the
// per-frame upkeep, paused and resumed with the game, stopped by the menu, and every failure
// logged before the game ends.
#include "music/midi_music.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fault_injection.h"
#include "platform/winapi/mci.h"
#include "support/allocation_watch.h"
#include "support/music_test_support.h"

namespace {

// Each test starts from a fresh song at sfx/Cccool.sfq, read relative to the working directory as
// the player expects.
class MidiMusicTest : public MusicTest {
  protected:
    void SetUp() override {
        MusicTest::SetUp();
        WriteFileBytes("sfx/Cccool.sfq", MakeSong(2));  // one second
    }

    // Asks the device in the player's current snapshot for one status item; status is zeroed
    // first, so a command that fails leaves 0 as the answer.
    DWORD_PTR Query(DWORD item) {
        MCI_STATUS_PARMS status{};
        status.dwItem = item;
        mciSendCommandA(MidiMusicSnapshot().deviceId, MCI_STATUS, MCI_STATUS_ITEM,
                        reinterpret_cast<DWORD_PTR>(&status));
        return status.dwReturn;
    }
    DWORD_PTR Mode() { return Query(MCI_STATUS_MODE); }
    DWORD_PTR Position() { return Query(MCI_STATUS_POSITION); }
};

// The descriptor names the song by its relative path and asks for repeat, which midiInit(true)
// carries into the state checked below.
TEST_F(MidiMusicTest, SongDescriptorNamesTheGamesSong) {
    MidiSong song{};
    midiGetSong(song);
    EXPECT_STREQ(song.fileName, "sfx/Cccool.sfq");
    EXPECT_TRUE(song.repeat);
}

TEST_F(MidiMusicTest, StartsPlayingAndIsHeard) {
    midiInit(true);
    const MidiMusicState state = MidiMusicSnapshot();
    EXPECT_NE(state.deviceId, 0u);
    EXPECT_TRUE(state.enabled);
    EXPECT_TRUE(state.repeat);
    EXPECT_FALSE(state.paused);
    EXPECT_FALSE(state.stopped);
    EXPECT_EQ(Mode(), MCI_MODE_PLAY);
    EXPECT_GT(Peak(Pull(22050)), 1000);
}

// 44100 + 4410 frames are the one-second song plus a tenth of a second at 44100 Hz, so the song
// has surely ended; only the next midiProcess restarts it, from a position under 100.
TEST_F(MidiMusicTest, EndedSongStartsAgainOnTheNextCommandOnly) {
    midiInit(true);
    Pull(44100 + 4410);
    EXPECT_EQ(Mode(), MCI_MODE_STOP);  // no command came: it stays silent
    EXPECT_LT(Peak(Pull(44100), 44100), 50);
    midiProcess(MIDI_UPDATE);
    EXPECT_EQ(Mode(), MCI_MODE_PLAY);
    EXPECT_GT(Peak(Pull(22050)), 1000);
    EXPECT_LT(Position(), 100u);
}

// Pausing at half a second (22050 frames) and pulling two more seconds must not move the position,
// and MIDI_UPDATE must not treat the pause as the song's end; after resume the remaining half
// second plus a tenth ends it, and the repeat still holds.
TEST_F(MidiMusicTest, PauseHoldsThePlaceAndResumeGoesOnAndRepeats) {
    midiInit(true);
    Pull(22050);
    midiProcess(MIDI_PAUSE);
    EXPECT_TRUE(MidiMusicSnapshot().paused);
    const DWORD_PTR pausedAt = Position();
    Pull(88200);
    midiProcess(MIDI_UPDATE);  // stopped by the pause, not by its end: no restart
    EXPECT_EQ(Mode(), MCI_MODE_STOP);
    EXPECT_EQ(Position(), pausedAt);

    midiProcess(MIDI_RESUME);
    EXPECT_FALSE(MidiMusicSnapshot().paused);
    EXPECT_EQ(Mode(), MCI_MODE_PLAY);
    Pull(22050 + 4410);  // the rest of the song
    EXPECT_EQ(Mode(), MCI_MODE_STOP);
    midiProcess(MIDI_UPDATE);
    EXPECT_EQ(Mode(), MCI_MODE_PLAY);
}

// MIDI_STOP drops the repeat: MIDI_PLAY plays on to the end once and MIDI_UPDATE leaves the device
// stopped.
TEST_F(MidiMusicTest, PlayAfterStopPlaysOnOnceWithoutRepeat) {
    midiInit(true);
    Pull(22050);
    midiProcess(MIDI_STOP);
    EXPECT_TRUE(MidiMusicSnapshot().stopped);
    midiProcess(MIDI_PLAY);
    EXPECT_EQ(Mode(), MCI_MODE_PLAY);
    Pull(22050 + 4410);
    EXPECT_EQ(Mode(), MCI_MODE_STOP);
    midiProcess(MIDI_UPDATE);
    EXPECT_EQ(Mode(), MCI_MODE_STOP);

    // A restart also plays to the end once; only a new start brings the repeat back.
    midiProcess(MIDI_RESTART);
    EXPECT_EQ(Mode(), MCI_MODE_PLAY);
    Pull(44100 + 4410);
    midiProcess(MIDI_UPDATE);
    EXPECT_EQ(Mode(), MCI_MODE_STOP);
}

// While off, every command, including 0, 2, 10 and -1, leaves the flags false and nothing is
// heard.
TEST_F(MidiMusicTest, CommandsAreIgnoredWhileOffInvalidOnesIncluded) {
    midiInit(false);
    for (int command : {MIDI_STOP, MIDI_RESTART, MIDI_PLAY, MIDI_PAUSE, MIDI_RESUME, MIDI_UPDATE,
                        MIDI_CLOSE, 0, 2, 10, -1}) {
        midiProcess(command);
    }
    EXPECT_FALSE(MidiMusicSnapshot().stopped);
    EXPECT_FALSE(MidiMusicSnapshot().paused);
    EXPECT_EQ(Peak(Pull(4410)), 0);

    // Turning MIDI off leaves an open song alone: the caller closes it first.
    midiInit(true);
    midiInit(false);
    EXPECT_NE(MidiMusicSnapshot().deviceId, 0u);
    midiProcess(MIDI_CLOSE);
    EXPECT_NE(MidiMusicSnapshot().deviceId, 0u);
}

// While on, each of 0, 1, 2, 10 and 255 exits with code 1 and writes no log; each runs in its own
// death-test child, so the parent's song stays open for the next value.
TEST_F(MidiMusicTest, InvalidCommandEndsTheGameWhileOn) {
    midiInit(true);
    for (int command : {0, 1, 2, 10, 255}) {
        EXPECT_EXIT(midiProcess(command), ::testing::ExitedWithCode(1),
                    "MIDI ERROR: Bad midi command")
            << command;
    }
    EXPECT_FALSE(std::filesystem::exists("midiError.log"));
}

// The old id is refused with MCIERR_INVALID_DEVICE_ID, which shows the first close really closed
// the device.
TEST_F(MidiMusicTest, CloseTwiceClosesOnceAndSilences) {
    midiInit(true);
    const unsigned id = MidiMusicSnapshot().deviceId;
    midiProcess(MIDI_CLOSE);
    EXPECT_EQ(MidiMusicSnapshot().deviceId, 0u);
    midiProcess(MIDI_CLOSE);  // finds no device; the end-of-song check reads a mode of 0
    EXPECT_EQ(MidiMusicSnapshot().deviceId, 0u);
    Pull(44100);
    EXPECT_EQ(Peak(Pull(4410)), 0);
    MCI_GENERIC_PARMS generic{};
    EXPECT_EQ(mciSendCommandA(id, MCI_STOP, 0, reinterpret_cast<DWORD_PTR>(&generic)),
              MCIERR_INVALID_DEVICE_ID);
}

// fault names the MCI command made to fail; logStart is how midiError.log must begin, and message
// the text the game exits with.
struct StartFailure {
    const char* what;
    const char* fault;  // "" for none
    const char* logStart;
    const char* message;
};

// The log is removed before each case so the check reads only that case's log; the fault is
// injected inside the death-test statement, so it only touches the child process.
TEST_F(MidiMusicTest, StartFailuresAreLoggedAndFatal) {
    const StartFailure cases[] = {
        {"missing song", "", "Can't Open Midi File! \nError:  ",
         "sfx/Cccool.sfq: Can't open MIDI File!!!: Error Logged to file"},
        {"open refused", "MCI_OPEN", "Can't Open Midi File! \nError:  ",
         "sfx/Cccool.sfq: Can't open MIDI File!!!: Error Logged to file"},
        {"play refused", "MCI_PLAY", "Can't Play Midi File! \nError:  ",
         "sfx/Cccool.sfq: Can't Play Midi on Start up! Error Logged to file"},
    };
    for (const StartFailure& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("midiError.log");
        const bool missing = std::string(c.fault).empty();
        if (missing) std::filesystem::remove("sfx/Cccool.sfq");
        EXPECT_EXIT(
            {
                if (!missing) platform::InjectFault(c.fault, 1, MCIERR_HARDWARE);
                midiInit(true);
            },
            ::testing::ExitedWithCode(1), Literally(c.message));
        EXPECT_EQ(ReadText("midiError.log").rfind(c.logStart, 0), 0u) << ReadText("midiError.log");
        if (missing) WriteFileBytes("sfx/Cccool.sfq", MakeSong(2));
    }
}

// The song bytes are refused on open, which logs the text of MCIERR_INVALID_FILE; then, with the
// soundfont search pointed at a missing directory, the open fails with MCIERR_SEQ_NOMIDIPRESENT,
// whose text must mention a soundfont.
TEST_F(MidiMusicTest, BrokenSongOrNoSoundfontIsAnOpenFailure) {
    WriteFileBytes("sfx/Cccool.sfq", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T'});
    EXPECT_EXIT(midiInit(true), ::testing::ExitedWithCode(1),
                Literally("sfx/Cccool.sfq: Can't open MIDI File!!!: Error Logged to file"));
    char text[200];
    mciGetErrorStringA(MCIERR_INVALID_FILE, text, sizeof text);
    EXPECT_EQ(ReadText("midiError.log"), std::string("Can't Open Midi File! \nError:  ") + text);

    WriteFileBytes("sfx/Cccool.sfq", MakeSong(2));
    platform::SetSoundFontSearchPaths({Dir() + "/nothing-here"});
    mciGetErrorStringA(MCIERR_SEQ_NOMIDIPRESENT, text, sizeof text);
    // The player reads the cause under the game's own words, not only in the log.
    EXPECT_EXIT(midiInit(true), ::testing::ExitedWithCode(1),
                Literally(std::string("sfx/Cccool.sfq: Can't open MIDI File!!!: Error Logged to "
                                      "file\n") +
                          text));
    EXPECT_NE(std::string(text).find("soundfont"), std::string::npos) << text;
    EXPECT_EQ(ReadText("midiError.log"), std::string("Can't Open Midi File! \nError:  ") + text);
}

// The 4 MiB (4 << 20 = 4194304 bytes) allocation limit is set inside the child, far below the 200
// MB the track claims, and the expected outcome is the ordinary open failure.
TEST_F(MidiMusicTest, ATrackClaimingFarMoreThanTheFileIsRefusedBeforeAnythingThatSizeIsMade) {
    std::vector<std::uint8_t> song = MakeSong(2);
    song[18] = 0x0C;  // the track's length: 200 MB in a file of 40 bytes
    song[19] = 0x80;
    WriteFileBytes("sfx/Cccool.sfq", song);
    EXPECT_EXIT(
        {
            allocation_watch::SetLimit(4 << 20);
            midiInit(true);
        },
        ::testing::ExitedWithCode(1),
        Literally("sfx/Cccool.sfq: Can't open MIDI File!!!: Error Logged to file"));
}

// fault is the MCI command made to fail for that command; log is the caller's text expected in
// midiError.log.
struct DeviceFailure {
    int command;
    const char* fault;
    const char* log;
    const char* message;
};

// MIDI_PAUSE fails through MCI_STOP, while MIDI_PLAY and MIDI_RESUME both fail through MCI_PLAY
// with the same texts. Each case runs in a child, so the parent's song keeps playing and can later
// be pulled to its end to reach the restart path.
TEST_F(MidiMusicTest, DeviceFailuresCloseLogAndEndTheGame) {
    const DeviceFailure cases[] = {
        {MIDI_STOP, "MCI_STOP", "Midi Stop Failed! \n", "Midi Stop Failed! Error Logged to file"},
        {MIDI_PAUSE, "MCI_STOP", "Midi Stop Failed! \n", "Midi Stop Failed! Error Logged to file"},
        {MIDI_PLAY, "MCI_PLAY", "Midi Resume Failed! \n",
         "Midi Resume Failed! Error Logged to file"},
        {MIDI_RESUME, "MCI_PLAY", "Midi Resume Failed! \n",
         "Midi Resume Failed! Error Logged to file"},
        {MIDI_RESTART, "MCI_PLAY", "Midi Restart Failed! \n",
         "Midi Restart Failed! Error Logged to file"},
    };
    midiInit(true);
    char text[200];
    ASSERT_TRUE(mciGetErrorStringA(MCIERR_HARDWARE, text, sizeof text));
    for (const DeviceFailure& c : cases) {
        SCOPED_TRACE(c.log);
        EXPECT_EXIT(
            {
                platform::InjectFault(c.fault, 1, MCIERR_HARDWARE);
                midiProcess(c.command);
            },
            ::testing::ExitedWithCode(1), Literally(std::string("Midi Error: ") + c.message));
        EXPECT_EQ(ReadText("midiError.log"), std::string(c.log) + "Error:  " + text);
    }

    // The end-of-song restart fails in the same way.
    Pull(44100 + 4410);
    EXPECT_EXIT(
        {
            platform::InjectFault("MCI_PLAY", 1, MCIERR_HARDWARE);
            midiProcess(MIDI_UPDATE);
        },
        ::testing::ExitedWithCode(1), "Midi Error: Midi Restart Failed!");
}

}  // namespace
