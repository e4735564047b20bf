// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The options page's keys against the real keyboard, reached through the menu: rows, volume
// steps at the pace of the loop, and the music source chosen but not confirmed.
#include <gtest/gtest.h>

#include "menu/menu_screen.h"
#include "menu/sound_options.h"
#include "menu_fixture.h"

namespace {

class OptionsKeysTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        ResetVolumes();
        currentSoundSystem = Wav;
        ToOptionsPage(script);
    }
};

TEST_F(OptionsKeysTest, VolumeRowsStepTheirOwnLevel) {
    // LEFT twice on "Music Volume", then RIGHT once and LEFT three times on "Sound Volume".
    script.Tap(scan::kLeft).Tap(scan::kLeft);
    script.Tap(scan::kDown).Tap(scan::kRight).Tap(scan::kLeft).Tap(scan::kLeft).Tap(scan::kLeft);
    LeaveOptionsPageAndRunMenu();
    EXPECT_EQ(musicVolume, VolumeSteps[17]);
    EXPECT_EQ(soundVolume, VolumeSteps[16]);
}

TEST_F(OptionsKeysTest, RowsDoNotWrap) {
    // UP on the first row stays there: LEFT then lowers the music volume.
    script.Tap(scan::kUp).Tap(scan::kLeft);
    // DOWN three times stays on "Sound System": LEFT there leaves both volumes alone.
    script.Tap(scan::kDown).Tap(scan::kDown).Tap(scan::kDown).Tap(scan::kLeft);
    LeaveOptionsPageAndRunMenu();
    EXPECT_EQ(musicVolume, VolumeSteps[18]);
    EXPECT_EQ(soundVolume, 0);
    EXPECT_EQ(currentSoundSystem, Wav);
}

TEST_F(OptionsKeysTest, HeldLeftStepsOncePerPassOfTheLoop) {
    // The key goes down on one pass and stays down for four more: five steps down from 19.
    const std::uint32_t waitedBefore = Host().totalWaitedMs;
    script.Tap(scan::kDown).Press(scan::kLeft).Idle(4).Release(scan::kLeft);
    LeaveOptionsPageAndRunMenu();
    EXPECT_EQ(soundVolume, VolumeSteps[14]);
    EXPECT_EQ(musicVolume, 0);
    // Every pass rests 75 ms when no key comes, so a held key steps about every 75 ms.
    EXPECT_GE(Host().totalWaitedMs - waitedBefore, 5u * 75u);
}

TEST_F(OptionsKeysTest, EveryQuickTapMovesTheChoiceOnce) {
    // Taps quicker than a pass of the page: down and up again within a single poll.
    struct Case {
        std::vector<std::uint8_t> taps;
        std::int32_t music;
        std::int32_t sound;
    };
    const std::vector<Case> cases = {
        {{scan::kLeft, scan::kLeft, scan::kLeft}, 16, 19},
        {{scan::kLeft, scan::kLeft, scan::kRight}, 18, 19},
        {{scan::kDown, scan::kLeft, scan::kLeft, scan::kRight, scan::kLeft}, 19, 17},
    };
    for (const Case& c : cases) {
        ResetVolumes();
        currentSoundSystem = Wav;
        KeyScript taps;
        ToOptionsPage(taps);
        // The arrows move the row only on a whole press; the quick taps are the values.
        for (std::uint8_t key : c.taps) {
            if (key == scan::kDown) {
                taps.Tap(key);
            } else {
                taps.QuickTap(key);
            }
        }
        taps.Tap(scan::kEscape).Tap(scan::kEscape);
        taps.Install(Host());
        RunMenu();
        EXPECT_EQ(musicVolume, VolumeSteps[static_cast<std::size_t>(c.music)]) << c.taps.size();
        EXPECT_EQ(soundVolume, VolumeSteps[static_cast<std::size_t>(c.sound)]) << c.taps.size();
        EXPECT_FALSE(taps.ranDry());
    }
}

TEST_F(OptionsKeysTest, BarsStopAtTheirEnds) {
    musicVolume = VolumeSteps[0];
    script.Tap(scan::kLeft).Tap(scan::kDown).Tap(scan::kRight);
    LeaveOptionsPageAndRunMenu();
    EXPECT_EQ(musicVolume, VolumeSteps[0]);
    EXPECT_EQ(soundVolume, VolumeSteps[19]);
}

TEST_F(OptionsKeysTest, EnterMovesTheHighlightToSoundSystem) {
    // ENTER on "Music Volume" with the active source shown switches nothing, and the row is
    // "Sound System" afterwards: LEFT there leaves the music volume alone.
    script.Tap(scan::kEnter).Tap(scan::kLeft);
    LeaveOptionsPageAndRunMenu();
    EXPECT_EQ(musicVolume, 0);
    EXPECT_EQ(currentSoundSystem, Wav);
}

TEST_F(OptionsKeysTest, AnUnconfirmedSourceIsDroppedWhenThePageIsLeft) {
    // RIGHT on "Sound System" shows cd, but ESCAPE leaves without ENTER.
    script.Tap(scan::kDown).Tap(scan::kDown).Tap(scan::kRight).Tap(scan::kEscape);
    // Back on Settings the highlight is still on the options item: open the page again and
    // confirm at once. The source shown is the active one again, so nothing switches.
    script.Tap(scan::kEnter).Tap(scan::kEnter);
    LeaveOptionsPageAndRunMenu();
    EXPECT_EQ(currentSoundSystem, Wav);
}

}  // namespace
