// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The start, frame and stop sequences of the whole program, as the platform sees them: each
// subsystem leaves its own calls in the operation trace, so the order of the calls is the
// order of the steps.
#include <gtest/gtest.h>

#include "game/game_state.h"
#include "game/player_ship.h"
#include "graphics/display.h"
#include "graphics/sprite_sheets.h"
#include "music/cd_audio.h"
#include "music/midi_music.h"
#include "running_program.h"
#include "sound/sound_device.h"
#include "sound/sound_state.h"
#include "util/scan_codes.h"

namespace {

using ProgramSequencesTest = RunningProgramTest;

TEST_F(ProgramSequencesTest, StartBringsUpDisplayKeyboardAndSoundInThatOrder) {
    musicVolume = -2500;
    soundVolume = -10000;
    platform::StartOperationTrace();
    AppStartup();
    EXPECT_EQ(MarksInOrder(platform::OperationTrace(),
                           {"DirectDrawCreate", "LoadImageA", "DirectInputCreateA",
                            "DirectSoundCreate", "mmioOpen"}),
              (std::vector<std::string>{"DirectDrawCreate", "LoadImageA", "DirectInputCreateA",
                                        "DirectSoundCreate", "mmioOpen"}));
    EXPECT_FALSE(Host().cursorVisible);
    EXPECT_EQ(musicVolume, 0) << "both stored volumes start at full";
    EXPECT_EQ(soundVolume, 0);
    // The sheets were cut from pictures that were already loaded.
    for (std::int32_t sheet : {0, 1, 2, 3, 4, 6, 7, 8, 9}) {
        EXPECT_NE(GetSpriteSheet(sheet)->surfaces[0], nullptr) << "sheet " << sheet;
    }
    EXPECT_NE(playerShip, nullptr);
    EXPECT_EQ(currentSoundSystem, Wav);
    EXPECT_TRUE(streamingEnabled);
    EXPECT_FALSE(MidiMusicSnapshot().enabled);
    EXPECT_FALSE(CdAudioSnapshot().enabled);
}

TEST_F(ProgramSequencesTest, AFrameTicksPollsUpdatesFeedsTheStreamDrawsThenServesTheMusic) {
    AppStartup();
    // Every music source on at once, so that each upkeep shows in the trace.
    midiInit(true);
    CDInit(true);
    ShipOutOfHarm();
    Frame(16);
    playerShip->fireElapsed = 180;
    Key(scan::kSpace, true);  // the ship fires: the shot's sound marks the game's update
    platform::StartOperationTrace();
    Frame(16);
    const std::vector<std::string> marks = {
        "IDirectInputDevice::GetDeviceData",       // the keyboard poll
        "IDirectSoundBuffer::GetStatus",           // the game's update: a shot sounds
        "IDirectSoundBuffer::GetCurrentPosition",  // the stream's upkeep
        "IDirectDrawSurface::Flip",                // the frame drawn and shown
        "MCI_STATUS mode",                         // the MIDI upkeep
        "MCI_STATUS mode",                         // the CD upkeep
    };
    EXPECT_EQ(MarksInOrder(platform::OperationTrace(), marks), marks);
    EXPECT_EQ(playerShip->frameDelta, 16u) << "the clock was ticked before the game's update";
    EXPECT_NE(effectList.head, nullptr) << "the shot was fired";
}

TEST_F(ProgramSequencesTest, StopClosesCdSoundKeyboardAndMidiInThatOrder) {
    AppStartup();
    midiInit(true);
    CDInit(true);
    Frame(16);
    platform::StartOperationTrace();
    AppShutdown();
    EXPECT_EQ(Only(platform::OperationTrace(), {"MCI_STOP", "MCI_CLOSE", "RegCloseKey", "mmioClose",
                                                "IDirectInputDevice::Unacquire"}),
              (std::vector<std::string>{"MCI_STOP", "MCI_CLOSE", "RegCloseKey",  // the CD
                                        "mmioClose",                             // the sound
                                        "IDirectInputDevice::Unacquire",         // the keyboard
                                        "MCI_CLOSE"}));                          // the MIDI
    EXPECT_EQ(playerShip, nullptr);
    EXPECT_EQ(RenderListHead(), nullptr);
    EXPECT_EQ(GetSpriteSheet(0), nullptr);
    EXPECT_EQ(PrimarySurface, nullptr);

    // The window's close arrives twice: the second stop finds nothing left to do.
    platform::StartOperationTrace();
    AppShutdown();
    EXPECT_EQ(Only(platform::OperationTrace(), {"MCI_STOP", "MCI_CLOSE", "RegCloseKey", "mmioClose",
                                                "IDirectInputDevice::Unacquire"}),
              std::vector<std::string>{});
}

}  // namespace
