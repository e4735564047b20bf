// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// What the options page puts on the panel: its rows in the colours of the highlighted one,
// the volume bars and the music sources, drawn over each other the way the page does it.
#include <gtest/gtest.h>

#include <string>

#include "graphics/display.h"
#include "menu/menu_screen.h"
#include "menu/sound_options.h"
#include "support/menu_fixture.h"
#include "support/menu_pictures.h"

namespace {

constexpr COLORREF kBright = 0x30EC30;
constexpr COLORREF kDim = 0x8400;
constexpr COLORREF kMusicBarBright = 0x1CEC30;

// The page's lines as read from the screen in one colour.
struct PageInColour {
    std::string musicLabel, musicBar, soundLabel, soundBar, systemLabel, choices;
};

PageInColour Read(COLORREF colour) {
    return {ScreenText(275, 160, 12, colour), ScreenText(280, 175, 20, colour),
            ScreenText(275, 220, 12, colour), ScreenText(280, 235, 20, colour),
            ScreenText(275, 280, 12, colour), ScreenText(280, 295, 11, colour)};
}

void ExpectPage(COLORREF colour, const PageInColour& expected) {
    const PageInColour seen = Read(colour);
    EXPECT_EQ(seen.musicLabel, expected.musicLabel);
    EXPECT_EQ(seen.musicBar, expected.musicBar);
    EXPECT_EQ(seen.soundLabel, expected.soundLabel);
    EXPECT_EQ(seen.soundBar, expected.soundBar);
    EXPECT_EQ(seen.systemLabel, expected.systemLabel);
    EXPECT_EQ(seen.choices, expected.choices);
}

const std::string kFullBar = "...................|";

class OptionsPictureTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        ResetVolumes();
        currentSoundSystem = Wav;
        DrawFrame();
        ToOptionsPage(script);
    }
};

TEST_F(OptionsPictureTest, OpensOnMusicVolumeWithBothBarsFull) {
    script.Then([] {
        ExpectPage(kBright, {"Music Volume", "", "", "", "", ""});
        ExpectPage(kMusicBarBright, {"", kFullBar, "", "", "", ""});
        ExpectPage(kDim, {"", "", "Sound Volume", kFullBar, "Sound System", "wav cd midi"});
        // The bare panel has cleared the menu's captions.
        EXPECT_EQ(ScreenAt(390, 150), Pixel(PanelColour(176, 36)));
    });
    LeaveOptionsPageAndRunMenu();
}

TEST_F(OptionsPictureTest, ARowChangeRecoloursTheTexts) {
    script.Tap(scan::kDown).Then([] {
        ExpectPage(kBright, {"", "", "Sound Volume", kFullBar, "", ""});
        ExpectPage(kDim, {"Music Volume", kFullBar, "", "", "Sound System", "wav cd midi"});
        EXPECT_EQ(ScreenText(280, 175, 20, kMusicBarBright), "");
    });
    LeaveOptionsPageAndRunMenu();
}

TEST_F(OptionsPictureTest, SoundSystemRowShowsTheChosenSourceOverTheSameWords) {
    // The pieces drawn for the chosen source fall exactly on the words of "wav cd midi": read
    // in each colour, the row is whole words and blanks, never a mixed cell.
    struct Choice {
        std::uint8_t key;
        const char* bright;
        const char* dim;
    };
    script.Tap(scan::kDown).Tap(scan::kDown);
    for (const Choice& choice :
         {Choice{0, "wav", "    cd midi"}, Choice{scan::kRight, "    cd", "wav    midi"},
          Choice{scan::kRight, "       midi", "wav cd"},
          Choice{scan::kRight, "       midi", "wav cd"},
          Choice{scan::kLeft, "    cd", "wav    midi"}, Choice{scan::kLeft, "wav", "    cd midi"},
          Choice{scan::kLeft, "wav", "    cd midi"}}) {
        if (choice.key != 0) script.Tap(choice.key);
        script.Then([choice] {
            EXPECT_EQ(ScreenText(275, 280, 12, kBright), "Sound System");
            EXPECT_EQ(ScreenText(280, 295, 11, kBright), choice.bright);
            EXPECT_EQ(ScreenText(280, 295, 11, kDim), choice.dim);
        });
    }
    LeaveOptionsPageAndRunMenu();
}

TEST_F(OptionsPictureTest, AVolumeStepRedrawsThePanelUnderTheNewBar) {
    // The whole twenty-place bar lies on the panel, so the old mark is gone everywhere.
    auto bar = [](int y, COLORREF colour) { return ScreenText(280, y, 20, colour); };
    script.Tap(scan::kLeft).Tap(scan::kLeft).Then([&] {
        EXPECT_EQ(bar(175, kMusicBarBright), ".................|..");
    });
    script.Tap(scan::kLeft).Tap(scan::kDown).Tap(scan::kLeft).Tap(scan::kLeft).Tap(scan::kLeft);
    script.Then([&] {
        EXPECT_EQ(bar(235, kBright), "................|...");
        EXPECT_EQ(bar(175, kDim), "................|...");
        EXPECT_EQ(ScreenText(275, 220, 12, kBright), "Sound Volume");
    });
    LeaveOptionsPageAndRunMenu();
}

TEST_F(OptionsPictureTest, EnterShowsTheSoundSystemRowAtTheNextRedraw) {
    script.Tap(scan::kEnter).Then([] {
        ExpectPage(kBright, {"Music Volume", "", "", "", "", ""});
    });
    // DOWN on the last row stays there and draws the texts again.
    script.Tap(scan::kDown).Then([] {
        ExpectPage(kBright, {"", "", "", "", "Sound System", "wav"});
    });
    LeaveOptionsPageAndRunMenu();
}

}  // namespace
