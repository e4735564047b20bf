// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The CD player as the game drives it: the door and disc start-up on the scripted clock, track
// by track play with wrap-around, pause and resume, the track keys, stop, close, and the
// failure table with its orders.
#include "music/cd_audio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "base/frame_clock.h"
#include "platform/fault_injection.h"
#include "platform/winapi/mci.h"
#include "platform/winapi/registry.h"
#include "support/music_test_support.h"

namespace {

constexpr int kTrack = 4410;  // a tenth of a second

class CdAudioTest : public MusicTest {
  protected:
    // The track heard in each stereo frame of the next `frames` frames (0 for silence).
    std::vector<int> Listen(int frames) {
        const auto audio = Pull(frames);
        std::vector<int> tracks;
        for (std::size_t i = 0; i + 1 < audio.size(); i += 2) tracks.push_back(audio[i] / 1000);
        return tracks;
    }
    static int Heard(const std::vector<int>& tracks, int track) {
        return static_cast<int>(std::count(tracks.begin(), tracks.end(), track));
    }
    DWORD_PTR Mode() {
        MCI_STATUS_PARMS status{};
        status.dwItem = MCI_STATUS_MODE;
        mciSendCommandA(CdAudioSnapshot().deviceId, MCI_STATUS, MCI_STATUS_ITEM,
                        reinterpret_cast<DWORD_PTR>(&status));
        return status.dwReturn;
    }
    // The stored AutoPlay verb without its terminating zero.
    static std::string AutoPlayVerb() {
        HKEY key = nullptr;
        RegOpenKeyExA(HKEY_CLASSES_ROOT, "AudioCD\\shell", 0, KEY_QUERY_VALUE, &key);
        char data[16] = {};
        DWORD size = sizeof data;
        RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
        RegCloseKey(key);
        return data;
    }
    // For a dying child: starts CD music if asked (and pauses it before a resume), injects the
    // faults, then sends `command` (0: starts CD music).
    static void FailingStep(bool startPlaying, int command, const std::function<void()>& inject) {
        if (startPlaying) {
            CDInit(true);
            if (command == CD_RESUME) CDProcess(CD_PAUSE);
        }
        inject();
        if (command == 0) {
            CDInit(true);
        } else {
            CDProcess(command);
        }
    }
    // Every clock read moves time on by `step` milliseconds, as the real clock would while the
    // start-up polls.
    void ClockRuns(std::uint32_t step) {
        Host().onClockRead = [step](host::TestHost& h) { h.now += step; };
    }
};

TEST_F(CdAudioTest, NoDiscWaitsAMinuteOpenAndHalfAMinuteClosedThenStaysOff) {
    Host().SetTime(5000);
    ClockRuns(250);
    CDInit(true);
    const std::uint32_t firstStartup = Host().now - 5000;
    EXPECT_GE(firstStartup, 90000u);
    EXPECT_LE(firstStartup, 91000u);
    const CdAudioState state = CdAudioSnapshot();
    EXPECT_FALSE(state.enabled);
    EXPECT_TRUE(state.stopped);
    EXPECT_EQ(state.deviceId, 0u);
    EXPECT_EQ(AutoPlayVerb(), "play");
    EXPECT_EQ(platform::OpenRegistryKeyCount(), 0);
    EXPECT_TRUE(Host().messageBoxes.empty());

    // The minute with the door open is counted from the first start-up of the run: a later
    // start-up closes the door at once and only waits the half minute.
    const std::uint32_t before = Host().now;
    CDInit(true);
    EXPECT_GE(Host().now - before, 30000u);
    EXPECT_LE(Host().now - before, 31000u);
    EXPECT_FALSE(CdAudioSnapshot().enabled);
}

TEST_F(CdAudioTest, DiscPutInDuringEitherWaitStartsTrackOne) {
    for (std::uint32_t arrival : {7000u, 75000u}) {
        SCOPED_TRACE(arrival);
        ResetStopwatchForTesting();
        Host().SetTime(1000);
        Host().onClockRead = [arrival](host::TestHost& h) {
            h.now += 100;
            if (h.now >= 1000 + arrival && !std::filesystem::exists("cd"))
                WriteDisc({kTrack, kTrack});
        };
        CDInit(true);
        Host().onClockRead = nullptr;
        EXPECT_LE(Host().now - 1000, arrival + 1000);
        const CdAudioState state = CdAudioSnapshot();
        EXPECT_TRUE(state.enabled);
        EXPECT_FALSE(state.stopped);
        EXPECT_EQ(state.trackCount, 2);
        EXPECT_EQ(state.currentTrack, 1);
        EXPECT_EQ(AutoPlayVerb(), "");  // blank while CD music runs
        const auto heard = Listen(kTrack);
        EXPECT_EQ(Heard(heard, 1), kTrack);

        CDProcess(CD_STOP);
        CDProcess(CD_CLOSE);
        CDInit(false);
        EXPECT_EQ(AutoPlayVerb(), "play");
        EXPECT_EQ(Peak(Pull(100)), 0);
        std::filesystem::remove_all("cd");
    }
}

TEST_F(CdAudioTest, ADiscWithoutAPlayableTrackOneEndsTheStartWaitAtOnceAndIsNamed) {
    const std::vector<std::uint8_t> garbage(5000, 0x5A);
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, std::vector<std::uint8_t>>> files;
        const char* line;  // the start of the one line logged
    };
    const Case cases[] = {
        {"random bytes",
         {{"cd/track01.flac", garbage}, {"cd/track02.wav", MakeCdTrack(kTrack, 1)}},
         "cd/track01.flac: "},
        {"no sound",
         {{"cd/track01.wav", MakeCdTrack(0, 1)}},
         "cd/track01.wav: the file holds no sound"},
        {"no track 1", {{"cd/track02.wav", MakeCdTrack(kTrack, 1)}}, "cd/: no track 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("cd");
        std::filesystem::remove("cdError.log");
        for (const auto& [path, bytes] : c.files) WriteFileBytes(path, bytes);
        ResetStopwatchForTesting();
        Host().SetTime(1000);
        ClockRuns(250);
        ::testing::internal::CaptureStderr();
        CDInit(true);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_LE(Host().now - 1000, 1000u);
        EXPECT_FALSE(CdAudioSnapshot().enabled);
        EXPECT_EQ(CdAudioSnapshot().deviceId, 0u);
        EXPECT_EQ(AutoPlayVerb(), "play");
        const std::string log = ReadText("cdError.log");
        EXPECT_EQ(log.rfind(c.line, 0), 0u) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_EQ(err, "Brakmoor: " + log);
        EXPECT_EQ(Peak(Pull(kTrack)), 0);
    }
}

TEST_F(CdAudioTest, TracksFollowEachOtherAndWrapAfterTheLast) {
    WriteDisc({kTrack, kTrack, kTrack});
    CDInit(true);
    std::vector<int> order;
    for (int i = 0; i < 4; ++i) {
        const auto heard = Listen(kTrack);
        order.push_back(heard[kTrack / 2]);
        EXPECT_EQ(Heard(heard, heard[kTrack / 2]), kTrack);
        CDProcess(CD_UPDATE);  // the frame after a track ended starts the next one
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1}));
}

TEST_F(CdAudioTest, TrackKeysWrapBothWaysAndTheLastTrackRunsToTheEnd) {
    WriteDisc({kTrack, kTrack, kTrack});
    CDInit(true);
    CDProcess(CD_PREV_TRACK);  // from track 1 to the last
    EXPECT_EQ(CdAudioSnapshot().currentTrack, 3);
    auto heard = Listen(kTrack + 100);
    EXPECT_EQ(Heard(heard, 3), kTrack);
    EXPECT_EQ(Heard(heard, 0), 100);
    CDProcess(CD_UPDATE);
    EXPECT_EQ(CdAudioSnapshot().currentTrack, 1);

    CDProcess(CD_PREV_TRACK);
    CDProcess(CD_NEXT_TRACK);  // from the last track to track 1
    EXPECT_EQ(CdAudioSnapshot().currentTrack, 1);
    CDProcess(CD_NEXT_TRACK);
    EXPECT_EQ(CdAudioSnapshot().currentTrack, 2);
    heard = Listen(kTrack);
    EXPECT_EQ(Heard(heard, 2), kTrack);
}

TEST_F(CdAudioTest, OneTrackDiscPlaysItsTrackToTheEndEachTime) {
    WriteDisc({kTrack});
    CDInit(true);
    for (int command : {CD_UPDATE, CD_NEXT_TRACK, CD_PREV_TRACK}) {
        auto heard = Listen(kTrack / 2);
        CDProcess(command);
        EXPECT_EQ(CdAudioSnapshot().currentTrack, 1);
        heard = Listen(kTrack);
        EXPECT_EQ(Heard(heard, 1), command == CD_UPDATE ? kTrack / 2 : kTrack) << command;
    }
}

TEST_F(CdAudioTest, AfterAPauseTheCurrentTrackFollowsWhatIsHeardAndTheKeysStepFromIt) {
    WriteDisc(std::vector<int>(10, kTrack));
    CDInit(true);
    CDProcess(CD_NEXT_TRACK);
    CDProcess(CD_NEXT_TRACK);
    Listen(1000);
    CDProcess(CD_PAUSE);
    EXPECT_TRUE(CdAudioSnapshot().paused);
    EXPECT_EQ(Peak(Pull(kTrack)), 0);
    // Track keys do nothing while paused.
    CDProcess(CD_NEXT_TRACK);
    CDProcess(CD_PREV_TRACK);
    EXPECT_EQ(CdAudioSnapshot().currentTrack, 3);
    EXPECT_EQ(Peak(Pull(100)), 0);

    // Play goes on from the pause point through the tracks after it, without a gap; each frame's
    // update keeps the current track on the one heard.
    CDProcess(CD_RESUME);
    EXPECT_FALSE(CdAudioSnapshot().paused);
    std::vector<int> heard;
    for (int frame = 0; frame < 4; ++frame) {
        const auto part = Listen(kTrack);
        heard.insert(heard.end(), part.begin(), part.end());
        CDProcess(CD_UPDATE);
    }
    EXPECT_EQ(Heard(heard, 3), kTrack - 1000);
    EXPECT_EQ(Heard(heard, 4), kTrack);
    EXPECT_EQ(Heard(heard, 5), kTrack);
    EXPECT_EQ(Heard(heard, 6), kTrack);
    EXPECT_EQ(Heard(heard, 7), 1000);
    EXPECT_EQ(Heard(heard, 0), 0);
    EXPECT_EQ(CdAudioSnapshot().currentTrack, 7);

    // O and I step from the track heard: from 7 to 8 and back to 7.
    Listen(100);
    CDProcess(CD_NEXT_TRACK);
    EXPECT_EQ(CdAudioSnapshot().currentTrack, 8);
    EXPECT_EQ(Heard(Listen(kTrack), 8), kTrack);
    Listen(100);
    CDProcess(CD_PREV_TRACK);
    EXPECT_EQ(CdAudioSnapshot().currentTrack, 8);
    EXPECT_EQ(Heard(Listen(kTrack), 8), kTrack);

    // At the end of the disc the music wraps to track 1.
    Listen(2 * kTrack);
    EXPECT_EQ(Mode(), MCI_MODE_STOP);
    CDProcess(CD_UPDATE);
    EXPECT_EQ(CdAudioSnapshot().currentTrack, 1);
    EXPECT_EQ(Heard(Listen(kTrack), 1), kTrack);
}

TEST_F(CdAudioTest, StopEndsTheAutomaticAdvanceButTrackKeysStillPlay) {
    WriteDisc({kTrack, kTrack, kTrack});
    CDInit(true);
    Listen(100);
    CDProcess(CD_STOP);
    EXPECT_TRUE(CdAudioSnapshot().stopped);
    EXPECT_EQ(Peak(Pull(kTrack)), 0);
    CDProcess(CD_UPDATE);
    EXPECT_EQ(Peak(Pull(100)), 0);

    // A track key plays on from its track to the end of the disc; there the music stays off.
    CDProcess(CD_NEXT_TRACK);
    auto heard = Listen(2 * kTrack + 100);
    EXPECT_EQ(Heard(heard, 2), kTrack);
    EXPECT_EQ(Heard(heard, 3), kTrack);
    CDProcess(CD_UPDATE);
    EXPECT_EQ(CdAudioSnapshot().currentTrack, 2);
    EXPECT_EQ(Peak(Pull(100)), 0);

    // CD_PLAY_ALL and CD_PLAY_TRACK act only while stopped.
    CDProcess(CD_PREV_TRACK);
    CDProcess(CD_STOP);
    CDProcess(CD_PLAY_ALL);
    EXPECT_FALSE(CdAudioSnapshot().stopped);
    EXPECT_EQ(Heard(Listen(kTrack), 1), kTrack);
}

TEST_F(CdAudioTest, CloseWritesThePlayVerbBackOnceAndSilences) {
    WriteDisc({kTrack, kTrack});
    CDInit(true);
    EXPECT_EQ(AutoPlayVerb(), "");
    CDProcess(CD_CLOSE);
    EXPECT_EQ(AutoPlayVerb(), "play");
    EXPECT_TRUE(CdAudioSnapshot().enabled);  // closing does not switch CD music off
    EXPECT_EQ(Peak(Pull(kTrack)), 0);

    HKEY key = nullptr;
    RegOpenKeyExA(HKEY_CLASSES_ROOT, "AudioCD\\shell", 0, KEY_ALL_ACCESS, &key);
    const BYTE open[] = {'o', 'p', 'e', 'n', '\0'};
    RegSetValueExA(key, nullptr, 0, REG_SZ, open, sizeof open);
    RegCloseKey(key);
    CDProcess(CD_CLOSE);  // the stop sequence's second close
    EXPECT_EQ(AutoPlayVerb(), "open");
    CDProcess(CD_UPDATE);
    EXPECT_EQ(Peak(Pull(100)), 0);
}

TEST_F(CdAudioTest, CommandsAreIgnoredWhileOffAndInvalidOnesEndTheGameWhileOn) {
    WriteDisc({kTrack});
    for (int command : {CD_PLAY_TRACK, CD_PLAY_ALL, CD_RESUME, CD_NEXT_TRACK, 4, 5, 0, 12}) {
        CDProcess(command);
    }
    EXPECT_EQ(CdAudioSnapshot().deviceId, 0u);
    EXPECT_EQ(Peak(Pull(100)), 0);

    CDInit(true);
    for (int command : {4, 5, 0, 12, -1}) {
        EXPECT_EXIT(CDProcess(command), ::testing::ExitedWithCode(1), "CD ERROR: Bad CD command")
            << command;
    }
    EXPECT_FALSE(std::filesystem::exists("cdError.log"));
}

struct Failure {
    const char* what;
    std::vector<const char*> faults;  // injected in this order, one call each
    bool startPlaying;                // CD music runs before the command
    int command;                      // 0: the failure comes during CDInit(true)
    const char* log;
    const char* message;
};

TEST_F(CdAudioTest, FailuresAreLoggedAndEndTheGame) {
    const std::vector<Failure> cases = {
        {"open",
         {"MCI_OPEN"},
         false,
         0,
         "Can't Open Cd Device \n",
         "Can't Open Cd Device!!!: Error Logged to file"},
        {"time format",
         {"MCI_SET time format"},
         false,
         0,
         "Error Setting Cd time Format \n",
         "Error Setting Cd time Format!!!: Error Logged to file"},
        {"track count",
         {"MCI_STATUS number of tracks"},
         false,
         0,
         "Error getting the total number of tracks \n",
         "Error getting the total number of tracks!!!: Error Logged to file"},
        {"first track",
         {"MCI_PLAY"},
         false,
         0,
         "Error Playing a CD Track \n",
         "Error Playing a CD Track!!!: Error Logged to file"},
        {"media query",
         {"MCI_STATUS media present"},
         false,
         0,
         "Error CDMediaPresent failed\n",
         "Error CDMediaPresent failed!!!: Error Logged to file"},
        {"door open",
         {"MCI_SET door open"},
         false,
         0,
         "Error CD Open Door Failed\n",
         "Error CD Open Door Failed!!!: Error Logged to file"},
        {"door closed",
         {"MCI_SET door closed"},
         false,
         0,
         "Error CD Close Door Failed\n",
         "Error CD Close Door Failed!!!: Error Logged to file"},
        {"resume",
         {"MCI_PLAY"},
         true,
         CD_RESUME,
         "Error Playing CD ALL \n",
         "Error Playing CD ALL!!!: Error Logged to file"},
        {"stop",
         {"MCI_STOP"},
         true,
         CD_STOP,
         "Error CD Stop failed \n",
         "Error CD Stop failed!: Error Logged to file"},
        {"pause",
         {"MCI_STOP"},
         true,
         CD_PAUSE,
         "Error CD Stop failed \n",
         "Error CD Stop failed!: Error Logged to file"},
        {"close",
         {"MCI_STOP"},
         true,
         CD_CLOSE,
         "Error CD Stop failed \n",
         "Error CD Stop failed!: Error Logged to file"},
        // A track play that fails while a track plays is logged first; the close that follows
        // stops the drive, and when that stop fails too its own log and message win.
        {"next track, then the closing stop",
         {"MCI_PLAY", "MCI_STOP"},
         true,
         CD_NEXT_TRACK,
         "Error CD Stop failed \n",
         "Error CD Stop failed!: Error Logged to file"},
        {"next track",
         {"MCI_PLAY"},
         true,
         CD_NEXT_TRACK,
         "Error Playing a CD Track \n",
         "Error Playing a CD Track!!!: Error Logged to file"},
    };
    WriteDisc({kTrack, kTrack});
    char text[200];
    ASSERT_TRUE(mciGetErrorStringA(MCIERR_HARDWARE, text, sizeof text));
    for (const Failure& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("cdError.log");
        EXPECT_EXIT(FailingStep(c.startPlaying, c.command,
                                [&c] {
                                    for (const char* fault : c.faults) {
                                        platform::InjectFault(fault, 1, MCIERR_HARDWARE);
                                    }
                                }),
                    ::testing::ExitedWithCode(1),
                    Literally(std::string("CD Audio Error: ") + c.message));
        EXPECT_EQ(ReadText("cdError.log"), std::string(c.log) + "Error:  " + text);
    }
}

TEST_F(CdAudioTest, FailuresCloseTheDeviceBeforeOrAfterLoggingAsDesigned) {
    // The close writes the AutoPlay verb back; here that write fails and ends the game at once.
    // A failure that closes first therefore leaves no log, one that logs first leaves its log,
    // and a failing stop closes only the device, so its own log and message stand.
    struct Order {
        const char* what;
        const char* fault;
        bool startPlaying;
        int command;      // 0: the failure comes during CDInit(true)
        const char* log;  // nullptr: no log is left
        const char* message;
    };
    const char* registry = "Don't Panic just a Registry error!: Set Registry Value failed";
    const Order cases[] = {
        {"time format", "MCI_SET time format", false, 0, nullptr, registry},
        {"track count", "MCI_STATUS number of tracks", false, 0, nullptr, registry},
        {"door open", "MCI_SET door open", false, 0, nullptr, registry},
        {"door closed", "MCI_SET door closed", false, 0, nullptr, registry},
        {"resume", "MCI_PLAY", true, CD_RESUME, nullptr, registry},
        {"first track", "MCI_PLAY", false, 0, "Error Playing a CD Track \n", registry},
        {"next track", "MCI_PLAY", true, CD_NEXT_TRACK, "Error Playing a CD Track \n", registry},
        {"media query", "MCI_STATUS media present", false, 0, "Error CDMediaPresent failed\n",
         registry},
        {"stop", "MCI_STOP", true, CD_STOP, "Error CD Stop failed \n",
         "CD Audio Error: Error CD Stop failed!: Error Logged to file"},
    };
    WriteDisc({kTrack, kTrack});
    char text[200];
    ASSERT_TRUE(mciGetErrorStringA(MCIERR_HARDWARE, text, sizeof text));
    for (const Order& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("cdError.log");
        EXPECT_EXIT(FailingStep(c.startPlaying, c.command,
                                [&c] {
                                    // A start-up blanks the verb first; only the write-back is
                                    // to fail.
                                    if (!c.startPlaying) {
                                        platform::InjectFault("RegSetValueEx", 1, ERROR_SUCCESS);
                                    }
                                    platform::InjectFault("RegSetValueEx", 1, ERROR_ACCESS_DENIED);
                                    platform::InjectFault(c.fault, 1, MCIERR_HARDWARE);
                                }),
                    ::testing::ExitedWithCode(1), Literally(c.message));
        if (c.log == nullptr) {
            EXPECT_FALSE(std::filesystem::exists("cdError.log"));
        } else {
            EXPECT_EQ(ReadText("cdError.log"), std::string(c.log) + "Error:  " + text);
        }
    }
}

}  // namespace
