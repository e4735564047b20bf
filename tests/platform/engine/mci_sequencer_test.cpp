// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The sequencer device on its own: opening, playing a song into the mixer, stopping at the
// position, playing on, playing from the start, and the mode at the song's end.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/fault_injection.h"
#include "platform/winapi/mci.h"
#include "support/music_test_support.h"

namespace {

using SequencerTest = MusicTest;

// Opens the sequencer by device type and element name, and copies the device id back even when the
// open fails, so the caller sees whatever id the device wrote.
MCIERROR OpenSong(const char* path, MCIDEVICEID& id) {
    MCI_OPEN_PARMS open{};
    open.lpstrDeviceType = "sequencer";
    open.lpstrElementName = path;
    const MCIERROR error = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT,
                                           reinterpret_cast<DWORD_PTR>(&open));
    id = open.wDeviceID;
    return error;
}

// The `dwFrom` field is always filled in, but MCI reads it only when the flags include `MCI_FROM`.
// So `Play(id)` goes on from the current position, and `Play(id, MCI_FROM, 0)` starts the song
// over.
MCIERROR Play(MCIDEVICEID id, DWORD flags = 0, DWORD from = 0) {
    MCI_PLAY_PARMS play{};
    play.dwFrom = from;
    return mciSendCommandA(id, MCI_PLAY, flags, reinterpret_cast<DWORD_PTR>(&play));
}

// Stop takes no parameters of its own, so an empty generic block is passed only to satisfy the
// call.
MCIERROR Stop(MCIDEVICEID id) {
    MCI_GENERIC_PARMS generic{};
    return mciSendCommandA(id, MCI_STOP, 0, reinterpret_cast<DWORD_PTR>(&generic));
}

// The check inside marks the test failed on any error code, yet `dwReturn` is still returned, so
// the caller's own check then runs on whatever the device left there.
DWORD_PTR StatusOf(MCIDEVICEID id, DWORD item) {
    MCI_STATUS_PARMS status{};
    status.dwItem = item;
    EXPECT_EQ(
        mciSendCommandA(id, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status)), 0u);
    return status.dwReturn;
}

// The result is ignored; later commands on the same id show whether the device is gone.
void Close(MCIDEVICEID id) {
    MCI_GENERIC_PARMS generic{};
    mciSendCommandA(id, MCI_CLOSE, 0, reinterpret_cast<DWORD_PTR>(&generic));
}

// The first soundfont file in the system's standard places, or "" for none.
std::string InstalledSoundFont() {
    // Paths are tried in order and only a regular file counts, so folders and missing entries are
    // passed over.
    for (const std::string& path : platform::DefaultSoundFontSearchPaths()) {
        if (std::filesystem::is_regular_file(path)) return path;
    }
    // Callers test this empty result to skip when the machine has no soundfont.
    return "";
}

TEST_F(SequencerTest, OpenRefusesWhatCannotBePlayed) {
    WriteFileBytes("song.mid", MakeSong(2));
    WriteFileBytes("text.mid", {'h', 'e', 'l', 'l', 'o'});
    std::vector<std::uint8_t> smpte = MakeSong(2);
    smpte[12] = 0xE7;  // 25 frames a second, 40 ticks a frame
    smpte[13] = 0x28;
    WriteFileBytes("smpte.mid", smpte);
    // A folder with a song's name must be answered as not found, the same as a missing path, and
    // never read as a file.
    std::filesystem::create_directory("folder.mid");
    struct Case {
        const char* type;
        const char* element;
        DWORD flags;
        MCIERROR expected;
    };
    // Without `MCI_OPEN_ELEMENT` and with a null name the device asks for a file. A sound song
    // under the wrong device type is refused by name before the file matters.
    const Case cases[] = {
        {"sequencer", "missing.mid", MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, MCIERR_FILE_NOT_FOUND},
        {"sequencer", "folder.mid", MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, MCIERR_FILE_NOT_FOUND},
        {"sequencer", "text.mid", MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, MCIERR_INVALID_FILE},
        {"sequencer", "smpte.mid", MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, MCIERR_SEQ_DIV_INCOMPATIBLE},
        {"sequencer", nullptr, MCI_OPEN_TYPE, MCIERR_FILENAME_REQUIRED},
        {"waveaudio", "song.mid", MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, MCIERR_INVALID_DEVICE_NAME},
    };
    for (const Case& c : cases) {
        MCI_OPEN_PARMS open{};
        open.lpstrDeviceType = c.type;
        open.lpstrElementName = c.element;
        EXPECT_EQ(mciSendCommandA(0, MCI_OPEN, c.flags, reinterpret_cast<DWORD_PTR>(&open)),
                  c.expected)
            << (c.element ? c.element : "(no element)");
        // No refusal may hand out a device id; the block starts zeroed, so any id here was written
        // by the failed open.
        EXPECT_EQ(open.wDeviceID, 0u);
    }
}

TEST_F(SequencerTest, OpenFailsWithoutASoundfont) {
    WriteFileBytes("song.mid", MakeSong(2));
    std::filesystem::create_directory("no-fonts");
    WriteFileBytes("no-fonts/broken.sf2", {'R', 'I', 'F', 'F', 0, 0, 0, 0});
    // The folder holds only an eight-byte RIFF header and the other path does not exist, so no
    // place searched yields a soundfont that loads.
    platform::SetSoundFontSearchPaths({Dir() + "/no-fonts", Dir() + "/absent.sf2"});
    MCIDEVICEID id = 0;
    EXPECT_EQ(OpenSong("song.mid", id), MCIERR_SEQ_NOMIDIPRESENT);
}

TEST_F(SequencerTest, ChosenSoundfontIsTriedFirstAndOneThatDoesNotLoadIsNamedOnce) {
    const std::string installed = InstalledSoundFont();
    if (installed.empty()) GTEST_SKIP() << "no General MIDI soundfont is installed";
    WriteFileBytes("song.mid", MakeSong(2));
    WriteFileBytes("broken.sf2", {'R', 'I', 'F', 'F', 0, 0, 0, 0});
    // A download cut short: the start of a real soundfont.
    {
        std::ifstream whole(installed, std::ios::binary);
        std::vector<std::uint8_t> start(65536);
        whole.read(reinterpret_cast<char*>(start.data()),
                   static_cast<std::streamsize>(start.size()));
        WriteFileBytes("broken2.sf2", start);
    }
    const std::string broken = Dir() + "/broken.sf2";
    const std::string broken2 = Dir() + "/broken2.sf2";
    const std::string absent = Dir() + "/absent.sf2";
    const std::string gone = Dir() + "/gone.sf2";
    struct Case {
        const char* what;
        std::string environment;  // BRAKMOOR_SOUNDFONT, "" for unset
        std::string setting;      // soundfont in the settings file
        bool searchStandardPlaces;
        MCIERROR expected;
        std::vector<std::string> named;  // the files the warnings name
    };
    // Sources are tried as environment, then settings file, then standard places. Each failing
    // path differs from every other case's, so the once-per-run warning rule cannot hide one
    // case's warning behind an earlier case.
    const Case cases[] = {
        {"environment only", installed, "", false, 0, {}},
        {"settings only", "", installed, false, 0, {}},
        {"environment fails, settings loads", broken, installed, false, 0, {broken}},
        {"settings fails, standard places", "", absent, true, 0, {absent}},
        {"nothing loads", gone, broken2, false, MCIERR_SEQ_NOMIDIPRESENT, {gone, broken2}},
        {"nothing chosen, nothing found", "", "", false, MCIERR_SEQ_NOMIDIPRESENT, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.environment.empty()) {
            // With overwrite set to 1, `setenv` replaces the value left by the previous case.
            // `unsetenv` clears it so that a case with no environment font really has none.
            unsetenv("BRAKMOOR_SOUNDFONT");
        } else {
            setenv("BRAKMOOR_SOUNDFONT", c.environment.c_str(), 1);
        }
        platform::SetChosenSoundFont(c.setting);
        // When standard places are off, the only search path is one that does not exist, so just
        // the environment and settings fonts can load.
        platform::SetSoundFontSearchPaths(c.searchStandardPlaces
                                              ? platform::DefaultSoundFontSearchPaths()
                                              : std::vector<std::string>{Dir() + "/nowhere"});
        // Opened twice: a file that does not load is named the first time of the run only.
        for (int round = 0; round < 2; ++round) {
            testing::internal::CaptureStderr();
            MCIDEVICEID id = 0;
            EXPECT_EQ(OpenSong("song.mid", id), c.expected);
            // Only a successful open hands out a nonzero id, so failed rounds have nothing to
            // close.
            if (id != 0) Close(id);
            const std::string said = testing::internal::GetCapturedStderr();
            std::string expected;
            // Round 1 opens the same paths again and must print nothing.
            if (round == 0) {
                // Warnings follow the order of trying. For "nothing loads" that is the
                // environment's gone.sf2 first, then the settings' broken2.sf2.
                for (const std::string& path : c.named) {
                    expected += "Brakmoor: the soundfont \"" + path +
                                "\" could not be loaded; looking for another\n";
                }
            }
            EXPECT_EQ(said, expected) << "round " << round;
        }
    }
}

TEST_F(SequencerTest, TheSoundfontLoadsAndIsFreedWithoutHoldingUpTheSound) {
    const std::string installed = InstalledSoundFont();
    if (installed.empty()) GTEST_SKIP() << "no General MIDI soundfont is installed";
    WriteFileBytes("song.mid", MakeSong(2));
    platform::SetSoundFontSearchPaths({installed});
    // Zeroed so the measurement covers only this open and close.
    Host().longestAudioLock = {};
    const auto start = std::chrono::steady_clock::now();
    MCIDEVICEID id = 0;
    ASSERT_EQ(OpenSong("song.mid", id), 0u);
    Close(id);
    const auto took = std::chrono::steady_clock::now() - start;
    // Loading and freeing a soundfont takes a large part of a second; the audio thread waits
    // only while the device joins and leaves the output.
    const auto held = Host().longestAudioLock;
    // The audio lock may be held for under a twentieth of the whole time; for example, 400 ms to
    // open and close allows at most 20 ms.
    EXPECT_LT(held * 20, took);
    // Both times go into the test's XML properties, to be followed from run to run.
    RecordProperty(
        "longest_audio_lock_us",
        static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(held).count()));
    RecordProperty(
        "open_and_close_us",
        static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
}

TEST_F(SequencerTest, SongIsHeardAndStopsByItselfAtItsLastTick) {
    WriteFileBytes("song.mid", MakeSong(2));  // one second
    MCIDEVICEID id = 0;
    ASSERT_EQ(OpenSong("song.mid", id), 0u);
    EXPECT_EQ(StatusOf(id, MCI_STATUS_MODE), MCI_MODE_STOP);
    // Play returns at once; the song advances only as `Pull` draws frames from the mixer.
    ASSERT_EQ(Play(id, MCI_NOTIFY), 0u);
    EXPECT_EQ(StatusOf(id, MCI_STATUS_MODE), MCI_MODE_PLAY);

    // 22050 frames is half a second at 44100 a second, about 96 ticks into the 192-tick song.
    const auto firstHalf = Pull(22050);
    EXPECT_GT(Peak(firstHalf), 1000);
    EXPECT_EQ(StatusOf(id, MCI_STATUS_MODE), MCI_MODE_PLAY);
    // This brings the total to 1.1 s, 0.1 s beyond the last tick.
    Pull(22050 + 4410);  // past the last tick
    EXPECT_EQ(StatusOf(id, MCI_STATUS_MODE), MCI_MODE_STOP);
    // The position rests at or beyond the song's 192 ticks.
    EXPECT_GE(StatusOf(id, MCI_STATUS_POSITION), 2u * 96u);
    Close(id);
}

TEST_F(SequencerTest, StopKeepsThePositionAndSilencesPlayGoesOnFromThere) {
    // Eight beats of 96 ticks, 768 in all, so a second of play plus a second more still leaves
    // notes to come.
    WriteFileBytes("song.mid", MakeSong(8));  // four seconds of held notes
    MCIDEVICEID id = 0;
    ASSERT_EQ(OpenSong("song.mid", id), 0u);
    ASSERT_EQ(Play(id), 0u);
    Pull(44100);
    ASSERT_EQ(Stop(id), 0u);
    EXPECT_EQ(StatusOf(id, MCI_STATUS_MODE), MCI_MODE_STOP);
    // At 192 ticks a second, one second of play ends near tick 192, within the window of 8 ticks
    // either side.
    const DWORD_PTR stoppedAt = StatusOf(id, MCI_STATUS_POSITION);
    EXPECT_NEAR(static_cast<double>(stoppedAt), 192.0, 8.0);  // one second is two beats

    const auto afterStop = Pull(44100);
    // Pulling a second of audio while stopped must not move the position at all.
    EXPECT_EQ(StatusOf(id, MCI_STATUS_POSITION), stoppedAt);
    // Only the room's echo may ring on briefly; no note keeps sounding.
    EXPECT_LT(Peak(afterStop, 2 * 22050), 50);

    ASSERT_EQ(Play(id), 0u);
    const auto resumed = Pull(44100);
    EXPECT_GT(Peak(resumed), 1000);  // the next note, due within half a second
    const DWORD_PTR later = StatusOf(id, MCI_STATUS_POSITION);
    // Another second adds about 192 ticks. The 180 to 200 window rules out a restart from 0 and
    // also a position that ran on while stopped.
    EXPECT_GT(later, stoppedAt + 180);  // a second on, not from the start again
    EXPECT_LT(later, stoppedAt + 200);

    ASSERT_EQ(Play(id, MCI_FROM, 0), 0u);
    // 4410 frames is 0.1 s, about 19 ticks, so the position stays under 20 only if play restarted
    // at tick 0.
    Pull(4410);
    EXPECT_LT(StatusOf(id, MCI_STATUS_POSITION), 20u);
    Close(id);
}

TEST_F(SequencerTest, PlayAfterTheEndPlaysNothingUnlessFromTheStart) {
    // A one-beat song lasts half a second, so the full second pulled next carries it past its end.
    WriteFileBytes("song.mid", MakeSong(1));
    MCIDEVICEID id = 0;
    ASSERT_EQ(OpenSong("song.mid", id), 0u);
    ASSERT_EQ(Play(id), 0u);
    Pull(44100);
    ASSERT_EQ(StatusOf(id, MCI_STATUS_MODE), MCI_MODE_STOP);
    // A plain Play at the end is accepted with code 0 but leaves the device stopped, since there
    // is nothing left to play from there.
    ASSERT_EQ(Play(id), 0u);
    EXPECT_EQ(StatusOf(id, MCI_STATUS_MODE), MCI_MODE_STOP);
    ASSERT_EQ(Play(id, MCI_FROM, 0), 0u);
    EXPECT_EQ(StatusOf(id, MCI_STATUS_MODE), MCI_MODE_PLAY);
    Pull(4410);
    // The restart still holds after 0.1 s, so the song did not stop again at once on the old end
    // position.
    EXPECT_EQ(StatusOf(id, MCI_STATUS_MODE), MCI_MODE_PLAY);
    EXPECT_GT(Peak(Pull(4410)), 1000);
    Close(id);
}

TEST_F(SequencerTest, ClosedDeviceFallsSilentAndItsIdIsDead) {
    WriteFileBytes("song.mid", MakeSong(8));
    MCIDEVICEID id = 0;
    ASSERT_EQ(OpenSong("song.mid", id), 0u);
    ASSERT_EQ(Play(id), 0u);
    EXPECT_GT(Peak(Pull(22050)), 1000);
    Close(id);
    // Unlike Stop, which may leave an echo, closing leaves exactly zero output within the next 0.1
    // s.
    EXPECT_EQ(Peak(Pull(4410)), 0);
    // The closed id is refused by later commands instead of reaching a device.
    EXPECT_EQ(Play(id), MCIERR_INVALID_DEVICE_ID);
    EXPECT_EQ(Stop(id), MCIERR_INVALID_DEVICE_ID);
}

TEST_F(SequencerTest, InjectedFaultsAnswerTheirCodeAndDoNothing) {
    WriteFileBytes("song.mid", MakeSong(2));
    // The fault is armed for one call; the next open succeeds, which shows that the one call used
    // it up.
    platform::InjectFault("MCI_OPEN", 1, MCIERR_HARDWARE);
    MCIDEVICEID id = 0;
    EXPECT_EQ(OpenSong("song.mid", id), MCIERR_HARDWARE);
    ASSERT_EQ(OpenSong("song.mid", id), 0u);

    // An arbitrary code that is not an MCI constant is passed back unchanged.
    platform::InjectFault("MCI_PLAY", 1, 1234);
    EXPECT_EQ(Play(id), 1234u);
    // The failed play did nothing, so the device is still stopped.
    EXPECT_EQ(StatusOf(id, MCI_STATUS_MODE), MCI_MODE_STOP);

    // The narrower name hits only the item it names.
    platform::InjectFault("MCI_STATUS mode", 1, MCIERR_DEVICE_NOT_READY);
    // The fault names only the mode item, so a media-present query still answers TRUE.
    EXPECT_EQ(StatusOf(id, MCI_STATUS_MEDIA_PRESENT), static_cast<DWORD_PTR>(TRUE));
    MCI_STATUS_PARMS status{};
    status.dwItem = MCI_STATUS_MODE;
    EXPECT_EQ(
        mciSendCommandA(id, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status)),
        MCIERR_DEVICE_NOT_READY);
    // A failed status leaves `dwReturn` at the zero it was given.
    EXPECT_EQ(status.dwReturn, 0u);
    Close(id);
}

TEST(MciErrorTextTest, EveryCodeTheDevicesAnswerHasAShortText) {
    const MCIERROR codes[] = {
        MCIERR_INVALID_DEVICE_ID,    MCIERR_UNRECOGNIZED_COMMAND, MCIERR_HARDWARE,
        MCIERR_INVALID_DEVICE_NAME,  MCIERR_OUT_OF_MEMORY,        MCIERR_MISSING_PARAMETER,
        MCIERR_UNSUPPORTED_FUNCTION, MCIERR_FILE_NOT_FOUND,       MCIERR_DEVICE_NOT_READY,
        MCIERR_OUTOFRANGE,           MCIERR_FLAGS_NOT_COMPATIBLE, MCIERR_BAD_CONSTANT,
        MCIERR_BAD_TIME_FORMAT,      MCIERR_INVALID_FILE,         MCIERR_NULL_PARAMETER_BLOCK,
        MCIERR_FILENAME_REQUIRED,    MCIERR_SEQ_DIV_INCOMPATIBLE, MCIERR_SEQ_NOMIDIPRESENT,
    };
    for (MCIERROR code : codes) {
        char text[200];
        // Each text must fit a 200-byte buffer with its terminator and run from 11 to 198
        // characters.
        ASSERT_TRUE(mciGetErrorStringA(code, text, sizeof text)) << code;
        EXPECT_GT(std::string(text).size(), 10u) << code;
        EXPECT_LT(std::string(text).size(), 199u) << code;
    }
    char text[200] = "x";
    // Code 0 has no text: the call answers false and still writes an empty string over the "x".
    EXPECT_FALSE(mciGetErrorStringA(0, text, sizeof text));
    EXPECT_EQ(text[0], '\0');
    // An unknown code also answers false.
    EXPECT_FALSE(mciGetErrorStringA(99999, text, sizeof text));

    char tiny[8];
    // An eight-byte buffer takes 7 characters and the terminator; the call still reports success.
    ASSERT_TRUE(mciGetErrorStringA(MCIERR_FILE_NOT_FOUND, tiny, sizeof tiny));
    EXPECT_EQ(std::string(tiny), "The mus");
}

}  // namespace
