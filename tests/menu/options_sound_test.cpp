// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The options page with the real sound device and music players behind it: volumes reach the
// buffers, the sample sounds at each step, and ENTER moves the music only when the source
// shown differs from the active one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "menu/menu_screen.h"
#include "menu/sound_options.h"
#include "menu_fixture.h"
#include "music/cd_audio.h"
#include "music/midi_music.h"
#include "platform/fault_injection.h"
#include "sound/effect_voices.h"
#include "sound/sound_device.h"
#include "sound/sound_state.h"
#include "sound/stream_playback.h"

namespace {

int Peak(const std::vector<std::int16_t>& audio) {
    int peak = 0;
    for (std::int16_t sample : audio) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return peak;
}

class OptionsSoundTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        ForgetMusicPlayers();
        ResetVolumes();
        currentSoundSystem = Wav;
        dsInit(true);
        midiInit(false);
        CDInit(false);
        ToOptionsPage(script);
    }
    void TearDown() override {
        StopSoundAndMusic();
        MenuTest::TearDown();
    }
    static LONG EffectVolume(int slot) {
        LONG volume = 1;
        dsGetSound(slot)->GetVolume(&volume);
        return volume;
    }
    static LONG MusicVolume() {
        LONG volume = 1;
        musicStream->buffer->GetVolume(&volume);
        return volume;
    }
    static bool SampleSounding() {
        DWORD status = 0;
        dsGetSound(SFX_SAMPLE)->GetStatus(&status);
        return (status & DSBSTATUS_PLAYING) != 0;
    }
};

TEST_F(OptionsSoundTest, AStepAtTheQuietEndStillAppliesTheLevelAndPlaysTheSample) {
    musicVolume = VolumeSteps[0];
    soundVolume = VolumeSteps[0];
    // The buffers are at full volume until the page applies the stored levels.
    script.Tap(scan::kLeft).Then([this] {
        EXPECT_EQ(MusicVolume(), VolumeSteps[0]);
        EXPECT_EQ(EffectVolume(SFX_FIRE), 0);
        EXPECT_FALSE(SampleSounding()) << "the music row plays no sample";
    });
    script.Tap(scan::kDown).Tap(scan::kLeft).Then([this] {
        for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(EffectVolume(slot), VolumeSteps[0]);
        EXPECT_TRUE(SampleSounding());
    });
    LeaveOptionsPageAndRunMenu();
    EXPECT_EQ(musicVolume, VolumeSteps[0]);
    EXPECT_EQ(soundVolume, VolumeSteps[0]);
}

TEST_F(OptionsSoundTest, EnterWithTheActiveSourceShownMovesNoMusic) {
    script.Tap(scan::kDown).Tap(scan::kDown).Then([] { platform::StartOperationTrace(); });
    script.Tap(scan::kEnter).Then([] {
        const std::vector<std::string> trace = platform::OperationTrace();
        for (const char* call : {"DirectSoundCreate", "MCI_OPEN", "MCI_CLOSE", "mmioClose"}) {
            EXPECT_EQ(std::count(trace.begin(), trace.end(), call), 0) << call;
        }
    });
    LeaveOptionsPageAndRunMenu();
    EXPECT_EQ(currentSoundSystem, Wav);
    EXPECT_TRUE(streamingEnabled);
}

TEST_F(OptionsSoundTest, EnterSwitchesToTheSourceShownAndBack) {
    script.Tap(scan::kDown).Tap(scan::kDown).Tap(scan::kRight).Tap(scan::kEnter).Then([] {
        EXPECT_EQ(currentSoundSystem, Cd);
        EXPECT_TRUE(CdAudioSnapshot().enabled);
        EXPECT_FALSE(streamingEnabled);
        EXPECT_NE(soundDevice, nullptr) << "effects keep playing";
    });
    script.Tap(scan::kRight).Tap(scan::kEnter).Then([] {
        EXPECT_EQ(currentSoundSystem, Midi);
        EXPECT_TRUE(MidiMusicSnapshot().enabled);
        EXPECT_FALSE(CdAudioSnapshot().enabled);
    });
    script.Tap(scan::kLeft).Tap(scan::kLeft).Tap(scan::kEnter);
    LeaveOptionsPageAndRunMenu();
    EXPECT_EQ(currentSoundSystem, Wav);
    EXPECT_TRUE(streamingEnabled);
    EXPECT_FALSE(MidiMusicSnapshot().enabled);
}

TEST_F(OptionsSoundTest, SilencedEffectsStaySilentWhateverTheSourceAndTheMusicLevelMovesTheCd) {
    // The effects turned all the way down, as a player keeps them in the settings file.
    soundVolume = VolumeSteps[0];
    ApplyVolumes();
    auto effectsSilent = [] {
        for (int slot = 0; slot < 5; ++slot) {
            EXPECT_EQ(EffectVolume(slot), VolumeSteps[0]) << "slot " << slot;
        }
    };
    // CD chosen and confirmed: the disc plays at its own level while the music is at full.
    int fullLevel = 0;
    script.Tap(scan::kDown).Tap(scan::kDown).Tap(scan::kRight).Tap(scan::kEnter).Then([&] {
        ASSERT_EQ(currentSoundSystem, Cd);
        EXPECT_FALSE(streamingEnabled);
        effectsSilent();
        Host().PullAudio(2048);
        fullLevel = Peak(Host().PullAudio(4096));
        EXPECT_GT(fullLevel, 1000);
    });
    // Back to "Music Volume", ten steps down to -600: the stream and the disc follow.
    script.Tap(scan::kUp).Tap(scan::kUp);
    for (int i = 0; i < 10; ++i) script.Tap(scan::kLeft);
    script.Then([&] {
        EXPECT_EQ(MusicVolume(), -600) << "the silent stream has the level too";
        Host().PullAudio(2048);
        EXPECT_NEAR(Peak(Host().PullAudio(4096)), fullLevel * 0.501, fullLevel * 0.01);
    });
    // MIDI, and back to wave music: a device made again each time the stream comes or goes.
    script.Tap(scan::kDown).Tap(scan::kDown).Tap(scan::kRight).Tap(scan::kEnter).Then([&] {
        ASSERT_EQ(currentSoundSystem, Midi);
        effectsSilent();
    });
    script.Tap(scan::kLeft).Tap(scan::kLeft).Tap(scan::kEnter).Then([&] {
        ASSERT_EQ(currentSoundSystem, Wav);
        EXPECT_TRUE(streamingEnabled);
        effectsSilent();
        EXPECT_EQ(MusicVolume(), -600);
    });
    LeaveOptionsPageAndRunMenu();
    EXPECT_EQ(musicVolume, -600);
    EXPECT_EQ(soundVolume, VolumeSteps[0]);
}

using QuitStopsTheMusicDeathTest = OptionsSoundTest;

TEST_F(QuitStopsTheMusicDeathTest, WhicheverSourcePlays) {
    // Stopping is for good (the wave stream ignores every later command), so each quit runs
    // in a child process of its own.
    for (SoundSystem source : {Wav, Cd, Midi}) {
        EXPECT_EXIT(
            {
                SetSoundSystem(source);
                KeyScript quit;
                for (int i = 0; i < 5; ++i) quit.Tap(scan::kDown);
                quit.Press(scan::kEnter);
                quit.Install(Host());
                RunMenu();
                const bool stopped = source == Wav  ? streamState == STREAM_STOPPED
                                     : source == Cd ? CdAudioSnapshot().stopped
                                                    : MidiMusicSnapshot().stopped;
                std::fprintf(stderr, "music %s\n", stopped ? "stopped" : "still playing");
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "music stopped")
            << "source " << source;
    }
}

}  // namespace
