// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Moving the program from one music source to another with the real sound device and music
// players: the platform calls made, in order, and what each player is left doing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/sound_options.h"
#include "music/cd_audio.h"
#include "music/midi_music.h"
#include "platform/fault_injection.h"
#include "sound/sound_device.h"
#include "sound/sound_state.h"
#include "sound/stream_playback.h"
#include "support/menu_fixture.h"

namespace {

// The calls that mark each step of a move, as the platform sees them.
const std::string kStreamStop = "IDirectSoundBuffer::Stop";  // the stream is stopped
const std::string kWaveClose = "mmioClose";                  // the device is released
const std::string kDeviceCreate = "DirectSoundCreate";       // the device is made again
const std::string kStreamPlay = "IDirectSoundBuffer::Play";  // the stream is served
const std::string kMciStop = "MCI_STOP";                     // a music player stops
const std::string kMciClose = "MCI_CLOSE";                   // a music player closes
const std::string kMciOpen = "MCI_OPEN";                     // a music player opens
const std::string kDoorOpen = "MCI_SET door open";           // the CD start-up
const std::string kMciPlay = "MCI_PLAY";                     // the new music starts

struct Move {
    SoundSystem from;
    SoundSystem to;
    std::vector<std::string> marks;  // in this order, other calls between them
    bool deviceMadeAgain;
};

std::string Name(SoundSystem system) {
    return system == Wav ? "Wav" : system == Cd ? "Cd" : system == Midi ? "Midi" : "other";
}

// The first index after `from` where `name` occurs, or the trace's size.
std::size_t Find(const std::vector<std::string>& trace, const std::string& name, std::size_t from) {
    while (from < trace.size() && trace[from] != name) ++from;
    return from;
}

class SoundSystemTest : public WindowTest, public ::testing::WithParamInterface<Move> {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        ForgetMusicPlayers();
        // The start sequence's sound set-up: wave music, MIDI and CD off.
        currentSoundSystem = Wav;
        dsInit(true);
        dsStreamingProcess(SND_UPDATE);
        midiInit(false);
        CDInit(false);
    }
    void TearDown() override {
        StopSoundAndMusic();
        WindowTest::TearDown();
    }
    // What each part of the program is doing for the music source `system`.
    static void ExpectPlaying(SoundSystem system) {
        EXPECT_EQ(currentSoundSystem, system);
        // Effects play whatever the source: the device is always there.
        EXPECT_NE(soundDevice, nullptr);
        EXPECT_EQ(streamingEnabled, system == Wav);
        EXPECT_EQ(streamState, STREAM_PLAYING);
        const CdAudioState cd = CdAudioSnapshot();
        EXPECT_EQ(cd.enabled, system == Cd);
        EXPECT_EQ(cd.deviceId != 0, system == Cd);
        const MidiMusicState midi = MidiMusicSnapshot();
        EXPECT_EQ(midi.enabled, system == Midi);
        EXPECT_EQ(midi.deviceId != 0, system == Midi);
    }
};

TEST_P(SoundSystemTest, LeavesTheOldSourceAndStartsTheNewOne) {
    const Move& move = GetParam();
    if (move.from != Wav) SetSoundSystem(move.from);
    ASSERT_EQ(currentSoundSystem, move.from);

    platform::StartOperationTrace();
    SetSoundSystem(move.to);
    const std::vector<std::string> trace = platform::OperationTrace();

    std::size_t at = 0;
    for (const std::string& mark : move.marks) {
        at = Find(trace, mark, at);
        ASSERT_LT(at, trace.size()) << mark << " missing or out of order";
        ++at;
    }
    EXPECT_EQ(Find(trace, kDeviceCreate, 0) < trace.size(), move.deviceMadeAgain);
    ExpectPlaying(move.to);
}

INSTANTIATE_TEST_SUITE_P(
    EveryMove, SoundSystemTest,
    ::testing::Values(
        // To wave music: the old player stops and closes, then a fresh device streams.
        Move{Cd, Wav, {kMciStop, kMciClose, kWaveClose, kDeviceCreate, kStreamPlay}, true},
        Move{Midi, Wav, {kMciStop, kMciClose, kWaveClose, kDeviceCreate, kStreamPlay}, true},
        // To CD: the stream shuts down with its device, a device without streaming is made,
        // and the drive starts.
        Move{
            Wav, Cd, {kStreamStop, kWaveClose, kDeviceCreate, kMciOpen, kDoorOpen, kMciPlay}, true},
        Move{Midi, Cd, {kMciStop, kMciClose, kMciOpen, kDoorOpen, kMciPlay}, false},
        // To MIDI.
        Move{Wav, Midi, {kStreamStop, kWaveClose, kDeviceCreate, kMciOpen, kMciPlay}, true},
        Move{Cd, Midi, {kMciStop, kMciClose, kMciOpen, kMciPlay}, false}),
    [](const ::testing::TestParamInfo<Move>& info) {
        return Name(info.param.from) + "To" + Name(info.param.to);
    });

using SoundSystemOtherTest = SoundSystemTest;

TEST_F(SoundSystemOtherTest, AnUnknownSourceChangesNothing) {
    platform::StartOperationTrace();
    SetSoundSystem(static_cast<SoundSystem>(4));
    SetSoundSystem(static_cast<SoundSystem>(0));
    EXPECT_TRUE(platform::OperationTrace().empty());
    ExpectPlaying(Wav);
}

TEST_F(SoundSystemOtherTest, MovingAwayAndBackEndsWhereItStarted) {
    for (SoundSystem system : {Cd, Midi, Cd, Wav, Midi, Wav}) {
        SetSoundSystem(system);
        ExpectPlaying(system);
    }
}

}  // namespace
