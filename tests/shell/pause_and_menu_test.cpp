// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The game's own modal keys in the running program: the pause, the menu and the keys pressed
// together with them. Neither lets its time reach the game, and nothing pressed or held while
// the game waited acts afterwards.
#include <gtest/gtest.h>

#include <functional>

#include "game/game_state.h"
#include "game/player_ship.h"
#include "game/shot.h"
#include "input/keyboard.h"
#include "music/cd_audio.h"
#include "music/midi_music.h"
#include "platform/winapi/mci.h"
#include "running_program.h"
#include "sound/sound_state.h"
#include "sound/stream_playback.h"
#include "util/scan_codes.h"

namespace {

class PauseAndMenuTest : public RunningProgramTest {
  protected:
    void SetUp() override {
        RunningProgramTest::SetUp();
        AppStartup();
        ShipOutOfHarm();
        Frame(16);
    }
    // A frame of `ms` in which P is tapped (with `alsoDown` going down on the same poll). The
    // pause lasts `pausedMs`; `whilePaused` runs inside it, then P is tapped again. Later key
    // reads in the frame (a menu that should not run) are answered with ESCAPE.
    void PausedFrame(std::uint32_t ms, std::uint32_t pausedMs, std::vector<std::uint8_t> alsoDown,
                     const std::function<void()>& whilePaused = nullptr) {
        Key(scan::kP, true);
        Key(scan::kP, false);
        for (std::uint8_t key : alsoDown) Key(key, true);
        int reads = 0;
        Host().onKeyRead = [&](host::TestHost& h) {
            ++reads;
            if (reads == 2) {
                h.Advance(pausedMs);
                if (whilePaused) whilePaused();
                h.QueueKey(scan::kP, true);
                h.QueueKey(scan::kP, false);
            } else if (reads > 2) {
                h.QueueKey(scan::kEscape, reads % 2 == 1);
            }
        };
        Frame(ms);
        Host().onKeyRead = nullptr;
    }
    static int OfShots() {
        int shots = 0;
        for (ObjectNode* node = effectList.head; node != nullptr; node = node->next) {
            shots += dynamic_cast<Shot*>(node->entity) != nullptr;
        }
        return shots;
    }
    static DWORD_PTR Mode(MCIDEVICEID device) {
        MCI_STATUS_PARMS status{};
        status.dwItem = MCI_STATUS_MODE;
        mciSendCommandA(device, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status));
        return status.dwReturn;
    }
};

TEST_F(PauseAndMenuTest, TheFirstFrameAfterThePauseCountsOnlyFromTheClocksReset) {
    const int presented = Host().framesPresented;
    PausedFrame(16, 5000, {});
    EXPECT_EQ(Host().framesPresented, presented + 2) << "the pause screen, then the frame";
    Frame(16);
    EXPECT_EQ(FrameClock::Delta(), 16u);
    EXPECT_EQ(playerShip->frameDelta, 16u);
}

TEST_F(PauseAndMenuTest, ThrustAndFireHeldThroughThePauseDoNothingAfterwards) {
    // Thrust and fire go down with P: the frame runs its update with them before it pauses.
    PausedFrame(16, 1000, {scan::kUp, scan::kSpace});
    const double vx = playerShip->vx;
    const double vy = playerShip->vy;
    EXPECT_GT(vy, 0.0);
    // Still held, never released: twenty frames later the ship has neither sped up nor fired.
    for (int i = 0; i < 20; ++i) Frame(16);
    EXPECT_EQ(playerShip->vx, vx);
    EXPECT_EQ(playerShip->vy, vy);
    EXPECT_EQ(OfShots(), 0);
}

TEST_F(PauseAndMenuTest, EscapePAndF1InOneFramePauseFirstAndDiscardTheOthers) {
    Key(scan::kEscape, true);
    Key(scan::kEscape, false);
    Key(scan::kF1, true);
    Key(scan::kF1, false);
    const int presented = Host().framesPresented;
    PausedFrame(16, 1000, {});
    EXPECT_EQ(Host().framesPresented, presented + 2) << "the pause screen and the frame: no menu";
    EXPECT_FALSE(InFolder("ScrShot.bmp"));
    Frame(16);
    EXPECT_FALSE(InFolder("ScrShot.bmp"));
    EXPECT_EQ(Host().framesPresented, presented + 3);
}

TEST_F(PauseAndMenuTest, PauseAndResumeSendMidiThenCdThenStreamCommands) {
    // Every music source on at once, so that each command shows.
    midiInit(true);
    CDInit(true);
    Frame(16);
    const MCIDEVICEID midi = MidiMusicSnapshot().deviceId;
    const MCIDEVICEID cd = CdAudioSnapshot().deviceId;
    ASSERT_EQ(Mode(midi), MCI_MODE_PLAY);
    ASSERT_EQ(Mode(cd), MCI_MODE_PLAY);

    // The first stop of the pause is answered without stopping: the player that sent it plays
    // on through the pause.
    platform::InjectFault("MCI_STOP", 1, 0);
    PausedFrame(16, 1000, {}, [&] {
        EXPECT_EQ(Mode(midi), MCI_MODE_PLAY) << "MIDI paused first";
        EXPECT_EQ(Mode(cd), MCI_MODE_STOP);
        EXPECT_EQ(streamState, STREAM_PAUSED);
    });
    ASSERT_EQ(Mode(cd), MCI_MODE_PLAY);

    // Now the first play of the resume is answered without playing. The player that sent it
    // finds itself stopped at its end check and starts again: MIDI from the song's start, CD
    // with the next track. The disc staying on its track says that MIDI resumed first.
    ASSERT_EQ(CdAudioSnapshot().currentTrack, 1);
    platform::StartOperationTrace();
    PausedFrame(16, 1000, {}, [] { platform::InjectFault("MCI_PLAY", 1, 0); });
    EXPECT_EQ(CdAudioSnapshot().currentTrack, 1) << "MIDI resumed first";
    EXPECT_EQ(Mode(midi), MCI_MODE_PLAY);
    EXPECT_EQ(Mode(cd), MCI_MODE_PLAY);
    EXPECT_EQ(streamState, STREAM_PLAYING);
    // The stream is paused after both players and resumed after both.
    std::vector<std::string> commands =
        Only(platform::OperationTrace(),
             {"MCI_STOP", "MCI_PLAY", "IDirectSoundBuffer::Stop", "IDirectSoundBuffer::Play"});
    commands.resize(7);
    EXPECT_EQ(commands, (std::vector<std::string>{
                            "MCI_STOP", "MCI_STOP", "IDirectSoundBuffer::Stop", "MCI_PLAY",
                            "MCI_PLAY", "MCI_PLAY", "IDirectSoundBuffer::Play"}));
}

TEST_F(PauseAndMenuTest, TheTimeSpentInTheMenuDoesNotReachTheGame) {
    Key(scan::kEscape, true);
    Key(scan::kEscape, false);
    int reads = 0;
    Host().onKeyRead = [&](host::TestHost& h) {
        // The menu waits for keys; a minute goes by before ESCAPE closes it.
        if (++reads == 2) h.Advance(60000);
        if (reads == 3) h.QueueKey(scan::kEscape, true);
        if (reads == 4) h.QueueKey(scan::kEscape, false);
    };
    Frame(16);
    Host().onKeyRead = nullptr;
    ASSERT_GE(reads, 3) << "the menu ran";
    Frame(16);
    EXPECT_EQ(FrameClock::Delta(), 16u);
    EXPECT_EQ(playerShip->frameDelta, 16u);
}

}  // namespace
