// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The device's life and the music dispatcher: its gates, its states, the fatal code, and a
// state that outlives the device.
#include <gtest/gtest.h>

#include "platform/fault_injection.h"
#include "sound/effect_voices.h"
#include "sound/sound_device.h"
#include "sound/sound_state.h"
#include "sound/stream_playback.h"
#include "support/sound_fixture.h"

namespace {

// Drives the sound device's life and its music dispatcher, dsStreamingProcess, through the
// fixture's host, with a sound set of three seconds of 8-bit music written before each test. Each
// test calls dsInit to make the device, the music stream and the effect buffers, then sends
// command codes and reads back the globals streamState, streamingEnabled and musicStream, and the
// music buffer's status. streamState survives dsShutdown, so a test that makes the device more
// than once sets or checks it across that gap. The death tests expect exit code 1 and the caption
// and text of the fatal message.
class DispatcherTest : public SoundTest {
  protected:
    void SetUp() override {
        SoundTest::SetUp();
        WriteSoundSet(Music8(3));
    }
    // Seeded with a nonzero value so that a status left unwritten cannot pass for 0, the status of
    // a buffer that is not playing.
    DWORD MusicStatus() {
        DWORD status = 0xFF;
        musicStream->buffer->GetStatus(&status);
        return status;
    }
    // Any nonzero sample in 64 left-channel frames counts as heard. No test that calls this starts
    // an effect, so only the music can make that sound.
    bool MusicSounds() {
        for (std::int16_t s : PullLeft(64)) {
            if (s != 0) return true;
        }
        return false;
    }
};
using DispatcherDeathTest = DispatcherTest;

// The status a started music buffer reports: playing, and looping.
constexpr DWORD kLooping = DSBSTATUS_PLAYING | DSBSTATUS_LOOPING;

// The six voices are the music stream plus the effect slots. The music stays stopped until the
// first SND_UPDATE.
TEST_F(DispatcherTest, InitLoadsTheStreamAndFiveEffectsAndShutdownReleasesThemAll) {
    dsInit(true);
    ASSERT_NE(dsGetDevice(), nullptr);
    ASSERT_NE(musicStream, nullptr);
    for (int slot = 0; slot < kEffectSlots; ++slot) EXPECT_NE(dsGetSound(slot), nullptr) << slot;
    EXPECT_EQ(dsGetDevice()->VoiceCount(), 6);
    EXPECT_EQ(MusicStatus(), 0u) << "the first SND_UPDATE starts the music";
    dsShutdown();
    EXPECT_EQ(dsGetDevice(), nullptr);
    EXPECT_EQ(musicStream, nullptr);
    EXPECT_FALSE(streamingEnabled);
    for (int slot = 0; slot < kEffectSlots; ++slot) EXPECT_EQ(dsGetSound(slot), nullptr);
    dsShutdown();  // a second time, and without a device: nothing
    EXPECT_TRUE(Host().messageBoxes.empty());
}

// One row of the transition table: the state before the command, the command, and the stream state
// and buffer status expected after it.
struct Transition {
    int from;  // STREAM_PLAYING or STREAM_PAUSED, reached with the commands of the game
    int command;
    int state;
    DWORD status;
};

TEST_F(DispatcherTest, CommandsMoveTheStreamBetweenItsStates) {
    const Transition table[] = {
        {STREAM_PLAYING, SND_UPDATE, STREAM_PLAYING, kLooping},
        {STREAM_PLAYING, SND_RESUME, STREAM_PLAYING, kLooping},
        {STREAM_PLAYING, SND_PAUSE, STREAM_PAUSED, 0},
        {STREAM_PLAYING, SND_STOP, STREAM_STOPPED, 0},
        {STREAM_PAUSED, SND_UPDATE, STREAM_PAUSED, 0},
        {STREAM_PAUSED, SND_PAUSE, STREAM_PAUSED, 0},
        {STREAM_PAUSED, SND_RESUME, STREAM_PLAYING, kLooping},
        {STREAM_PAUSED, SND_STOP, STREAM_STOPPED, 0},
    };
    for (const Transition& t : table) {
        // streamState outlives dsShutdown, so each row sets STREAM_PLAYING by hand. Without this,
        // a row after SND_STOP or SND_PAUSE would start from the previous row's end.
        streamState = STREAM_PLAYING;
        dsInit(true);
        // The first SND_UPDATE starts the music, so every row begins with a playing buffer, and
        // the paused rows then add an SND_PAUSE.
        dsStreamingProcess(SND_UPDATE);
        if (t.from == STREAM_PAUSED) dsStreamingProcess(SND_PAUSE);
        dsStreamingProcess(t.command);
        EXPECT_EQ(streamState, t.state) << t.from << " + " << t.command;
        EXPECT_EQ(MusicStatus(), t.status) << t.from << " + " << t.command;
        dsShutdown();
    }
}

// Unlike a plain dsShutdown, which keeps a pause, SND_SHUTDOWN also puts streamState back to
// STREAM_PLAYING, here from STREAM_PAUSED.
TEST_F(DispatcherTest, ShutdownCommandDropsTheDeviceAndResetsTheState) {
    dsInit(true);
    dsStreamingProcess(SND_UPDATE);
    dsStreamingProcess(SND_PAUSE);
    dsStreamingProcess(SND_SHUTDOWN);
    EXPECT_EQ(dsGetDevice(), nullptr);
    EXPECT_EQ(streamState, STREAM_PLAYING);
    EXPECT_FALSE(streamingEnabled);
}

TEST_F(DispatcherTest, WithoutStreamingOrAfterStopEveryCodeIsIgnoredInvalidOnesIncluded) {
    // Valid commands mixed with codes such as 0, 3 and 9, which end the program while music
    // streams. This shows that none of them is looked at when streaming is off or stopped.
    const int codes[] = {SND_UPDATE, SND_PAUSE, SND_RESUME, SND_SHUTDOWN, 0, 3, 9, -1, 1000};
    dsInit(false);
    for (int code : codes) dsStreamingProcess(code);
    EXPECT_EQ(dsGetDevice() != nullptr, true) << "SND_SHUTDOWN was ignored";
    EXPECT_EQ(streamState, STREAM_PLAYING);
    EXPECT_EQ(MusicStatus(), 0u) << "the loaded music stays silent";
    dsPlaySound(SFX_FIRE, false, false);
    EXPECT_NE(PullLeft(16), std::vector<std::int16_t>(16, 0)) << "effects still play";
    dsShutdown();

    // After SND_STOP the stream stays STOPPED whatever follows, SND_RESUME and SND_SHUTDOWN
    // included, and the device is kept.
    dsInit(true);
    dsStreamingProcess(SND_UPDATE);
    dsStreamingProcess(SND_STOP);
    for (int code : codes) dsStreamingProcess(code);
    EXPECT_EQ(streamState, STREAM_STOPPED);
    EXPECT_NE(dsGetDevice(), nullptr);
    EXPECT_EQ(MusicStatus(), 0u);
}

// A pause sent before dsShutdown is still in force after the next dsInit: the first SND_UPDATE on
// the new device leaves the music silent until SND_RESUME.
TEST_F(DispatcherTest, ThePausedStateOutlivesTheDevice) {
    dsInit(true);
    dsStreamingProcess(SND_UPDATE);
    dsStreamingProcess(SND_PAUSE);
    dsShutdown();
    dsInit(true);
    dsStreamingProcess(SND_UPDATE);
    EXPECT_FALSE(MusicSounds()) << "still paused on the new device";
    dsStreamingProcess(SND_RESUME);
    EXPECT_TRUE(MusicSounds());
}

// Each code runs in its own child process under EXPECT_EXIT, so one fatal code does not end the
// loop. The text is matched as a pattern against stderr.
TEST_F(DispatcherDeathTest, AnUnknownCodeEndsTheProgram) {
    dsInit(true);
    for (int code : {0, 1, 2, 3, 9, 100, -4}) {
        EXPECT_EXIT(dsStreamingProcess(code), ::testing::ExitedWithCode(1),
                    "DSound Error: Unknown Command Sent to dsStreamingProcess")
            << code;
    }
}

TEST_F(DispatcherDeathTest, DeviceFailuresEndTheProgramWithTheirCodeNames) {
    // The named call fails once with the given result. Faults are cleared between cases so that
    // each death names only its own step.
    platform::InjectFault("DirectSoundCreate", 1, DSERR_NODRIVER);
    EXPECT_EXIT(dsInit(true), ::testing::ExitedWithCode(1),
                "DSERR_NODRIVER: DirectSound Creation Error");
    platform::ClearFaults();
    platform::InjectFault("IDirectSound::SetCooperativeLevel", 1, DSERR_PRIOLEVELNEEDED);
    EXPECT_EXIT(dsInit(true), ::testing::ExitedWithCode(1),
                "DSERR_PRIOLEVELNEEDED: Set Cooperation for DirectSound Error");
    platform::ClearFaults();
    // With one effect file gone, the effect loading fails. The dot is escaped because the expected
    // message is a regular expression.
    std::filesystem::remove(folder / "sfx/explosionlast.sfq");
    EXPECT_EXIT(dsInit(true), ::testing::ExitedWithCode(1),
                "Can't open Wav File!!!: sfx/explosionlast\\.sfq");
}

}  // namespace
