// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Effect voices: overlapping shots on duplicates, looped voices, a held thrust, and the
// music and effect volumes heard as gain.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/fault_injection.h"
#include "sound/effect_voices.h"
#include "sound/sound_device.h"
#include "sound/sound_state.h"
#include "sound/stream_playback.h"
#include "support/sound_fixture.h"

namespace {

// Each test starts with the sound set written from Music8(3) and the sound system initialised with
// dsInit(true); the helpers read a slot's status, a buffer's play cursor in bytes, and the
// device's count of live duplicate voices.
class EffectTest : public SoundTest {
  protected:
    void SetUp() override {
        SoundTest::SetUp();
        WriteSoundSet(Music8(3));
        dsInit(true);
    }
    DWORD Status(int slot) {
        // Starting at 0xFF means a GetStatus that writes nothing cannot pass for the 0 or
        // DSBSTATUS_PLAYING the tests expect.
        DWORD status = 0xFF;
        dsGetSound(slot)->GetStatus(&status);
        return status;
    }
    DWORD Cursor(IDirectSoundBuffer* buffer) {
        DWORD play = 0;
        buffer->GetCurrentPosition(&play, nullptr);
        return play;
    }
    int Duplicates() { return dsGetDevice()->DuplicateCount(); }
};
using EffectDeathTest = EffectTest;

// Traced in output frames: shots at 0, 1000 and 2000; the slot's voice ends at 4410, and the
// duplicates end at 5410 and 6410.
TEST_F(EffectTest, OverlappingShotsGetDuplicatesThatGoWhenTheyEnd) {
    // fire2: 4410 frames at 44100 Hz, a tenth of a second.
    dsPlaySound(SFX_FIRE, true, true);
    EXPECT_EQ(Status(SFX_FIRE), DSBSTATUS_PLAYING) << "played once despite the loop flag";
    EXPECT_EQ(Duplicates(), 0);
    Host().PullAudio(1000);
    dsPlaySound(SFX_FIRE, true, true);
    Host().PullAudio(1000);
    dsPlaySound(SFX_FIRE, true, true);
    EXPECT_EQ(Duplicates(), 2);
    // Two thousand frames of 16-bit mono, two bytes each, make 4000 bytes.
    EXPECT_EQ(Cursor(dsGetSound(SFX_FIRE)), 2000u * 2)
        << "the slot's own voice goes on undisturbed";
    // 1000 + 1000 + 2410 = 4410 frames, fire2's whole length.
    Host().PullAudio(2410);  // the slot's voice ends; the duplicates still sound
    EXPECT_EQ(Status(SFX_FIRE), 0u);
    EXPECT_EQ(Duplicates(), 2);
    dsPlaySound(SFX_FIRE, true, true);
    EXPECT_EQ(Status(SFX_FIRE), DSBSTATUS_PLAYING);
    EXPECT_EQ(Duplicates(), 2) << "a silent slot voice is used again";
    // The duplicate started at frame 1000 reaches its end at 5410, within this pull.
    Host().PullAudio(1000);
    EXPECT_EQ(Duplicates(), 1);
    Host().PullAudio(1000);
    EXPECT_EQ(Duplicates(), 0);
}

TEST_F(EffectTest, ALoopedVoiceIsNeverDuplicated) {
    dsPlaySound(SFX_EXPLOSION_BIG, true, false);
    EXPECT_EQ(Status(SFX_EXPLOSION_BIG), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    Host().PullAudio(500);
    dsPlaySound(SFX_EXPLOSION_BIG, true, false);  // already looping: left as it is
    // 500 output frames at 44100 Hz are 250 source frames at 22050 Hz, four bytes each, so 1000
    // bytes; that exact position shows the second call did not restart the loop.
    EXPECT_EQ(Cursor(dsGetSound(SFX_EXPLOSION_BIG)), 500u * 22050 / 44100 * 4);
    dsPlaySound(SFX_EXPLOSION_BIG, false, true);  // overlap on a looped voice: played once
    EXPECT_EQ(Duplicates(), 0);
    EXPECT_EQ(Status(SFX_EXPLOSION_BIG), DSBSTATUS_PLAYING);
}

TEST_F(EffectTest, AHeldThrustSoundsOnAndStartsOverOnlyAfterItHasEnded) {
    // thrust: 2205 frames at 22050 Hz, 4410 output frames.
    IDirectSoundBuffer* thrust = dsGetSound(SFX_THRUST);
    // Six pulls of 735 make 4410 output frames, the thrust's full length; a play request while it
    // still sounds does not restart it.
    for (int frame = 0; frame < 6; ++frame) {
        dsPlaySound(SFX_THRUST, false, false);
        Host().PullAudio(735);
    }
    EXPECT_EQ(Status(SFX_THRUST), 0u) << "ended after exactly 4410 output frames";
    EXPECT_EQ(Cursor(thrust), 0u);
    dsPlaySound(SFX_THRUST, false, false);
    Host().PullAudio(735);
    // 735 × 22050 / 44100 is 367.5, which integer division cuts to 367 frames, so 734 bytes at two
    // bytes a frame.
    EXPECT_EQ(Cursor(thrust), 735u * 22050 / 44100 * 2);
    EXPECT_EQ(Duplicates(), 0);
}

TEST_F(EffectTest, EffectsSoundOnWhileTheMusicIsPaused) {
    dsStreamingProcess(SND_UPDATE);
    dsStreamingProcess(SND_PAUSE);
    dsPlaySound(SFX_SAMPLE, false, false);
    EXPECT_EQ(Status(SFX_SAMPLE), DSBSTATUS_PLAYING);
    // Any nonzero sample shows the effect is mixed while the music stream is paused.
    EXPECT_NE(PullLeft(16), std::vector<std::int16_t>(16, 0));
}

TEST_F(EffectTest, VolumeStepsAreHeardAsGainOnTheirOwnSoundsOnly) {
    // The options page's steps; each is heard as 10^(level/2000) of the full sound.
    const int steps[] = {0, -50, -350, -1000, -2500, -5000, -10000};
    // At full level: the sample alone, then (once it has ended) the music alone.
    dsPlaySound(SFX_SAMPLE, false, false);
    const auto full = PullLeft(400);
    // Pulling 100 more frames takes the output past the sample's end, so the next capture is the
    // music alone.
    PullLeft(100);
    dsStreamingProcess(SND_UPDATE);
    const auto music = PullLeft(400);
    for (int level : steps) {
        // A fresh shutdown and init for each step, so no level or voice carries over from the step
        // before.
        dsShutdown();
        dsInit(true);
        // The bottom step is taken as silence rather than 10^-5; for example -1000 gives 10^-0.5,
        // about 0.316.
        const double gain = level == -10000 ? 0.0 : std::pow(10.0, level / 2000.0);
        // Volume 2 is set here and checked against the effect, while the music's buffer level must
        // stay 0.
        dsSetVolume(2, level);
        dsPlaySound(SFX_SAMPLE, false, false);
        const auto heard = PullLeft(400);
        for (std::size_t i = 0; i < heard.size(); ++i) {
            ASSERT_NEAR(heard[i], full[i] * gain, 1.0) << "effects at " << level << ", " << i;
        }
        PullLeft(100);
        LONG musicLevel = 1;
        musicStream->buffer->GetVolume(&musicLevel);
        EXPECT_EQ(musicLevel, 0) << "the music keeps its own level";

        // Volume 1 is then checked against the music, while every effect slot must keep the level
        // set above.
        dsSetVolume(1, level);
        for (int slot = 0; slot < kEffectSlots; ++slot) {
            LONG effectLevel = 1;
            dsGetSound(slot)->GetVolume(&effectLevel);
            EXPECT_EQ(effectLevel, level) << "slot " << slot << " keeps the effects' level";
        }
        dsStreamingProcess(SND_UPDATE);
        const auto quietMusic = PullLeft(400);
        for (std::size_t i = 0; i < quietMusic.size(); ++i) {
            ASSERT_NEAR(quietMusic[i], music[i] * gain, 1.0) << "music at " << level << ", " << i;
        }
    }
}

TEST_F(EffectTest, AFailingMusicVolumeIsIgnoredAndAFailedDuplicatePlaysNothing) {
    // The first SetVolume fails; the music volume call still returns DS_OK, so the failure is
    // ignored.
    platform::InjectFault("IDirectSoundBuffer::SetVolume", 1, DSERR_BUFFERLOST);
    dsSetVolume(1, -1000);
    EXPECT_EQ(dsSetStreamVolume(-1000), DS_OK);
    // fire2: 16-bit mono at the output's rate, two bytes a frame.
    dsPlaySound(SFX_FIRE, false, true);
    Host().PullAudio(1000);
    // With the duplicate's creation failing, no extra voice appears and the slot's own voice keeps
    // its place.
    platform::InjectFault("IDirectSound::DuplicateSoundBuffer", 1, DSERR_OUTOFMEMORY);
    dsPlaySound(SFX_FIRE, false, true);
    EXPECT_EQ(Duplicates(), 0);
    EXPECT_EQ(Status(SFX_FIRE), DSBSTATUS_PLAYING);
    EXPECT_EQ(Cursor(dsGetSound(SFX_FIRE)), 1000u * 2)
        << "the slot's voice was neither restarted nor moved";
    Host().PullAudio(500);
    EXPECT_EQ(Cursor(dsGetSound(SFX_FIRE)), 1500u * 2) << "and sounds on alone";
}

// A failing effect volume exits with code 1, printing the error name and the failure message.
TEST_F(EffectDeathTest, AFailingEffectVolumeEndsTheProgram) {
    platform::InjectFault("IDirectSoundBuffer::SetVolume", 1, DSERR_INVALIDCALL);
    EXPECT_EXIT(dsSetVolume(2, -500), ::testing::ExitedWithCode(1),
                "DSERR_INVALIDCALL: Set Volume FAILED!!");
}

}  // namespace
