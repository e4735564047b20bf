// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// What the menu puts on the visible surface: the darkened game picture, the panel and the
// captions of each page, the key test's name line, and the fade before quitting.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/display.h"
#include "menu/menu_screen.h"
#include "shell/app.h"
#include "support/menu_fixture.h"
#include "support/menu_pictures.h"

namespace {

constexpr COLORREF kGreen = 0x00FF00;
// Panel and captions stand centred: the panel at (214, 114), the captions from (244, 144).
constexpr int kPanelX = 214;
constexpr int kPanelY = 114;
// A point well inside caption i, clear of its edges.
constexpr int kCaptionProbeX = 244 + 76;
int CaptionProbeY(int item) {
    return 144 + 30 * item + 13;
}

class MenuPictureTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The last game picture, which the menu darkens.
        DrawFrame();
    }
    // The caption frame shown on each of the first `items` rows.
    static std::vector<int> Captions(int items) {
        std::vector<int> frames;
        for (int item = 0; item < items; ++item) {
            frames.push_back(CaptionFrameAt(kCaptionProbeX, CaptionProbeY(item)));
        }
        return frames;
    }
};

TEST_F(MenuPictureTest, PanelAndMainCaptionsOverTheDarkenedGame) {
    script.Then([] {
        // Outside the panel the game picture at 100/256, the white block included.
        EXPECT_EQ(ScreenAt(50, 300), Scaled(Pixel(BackgroundColour(50, 300)), 100));
        EXPECT_EQ(ScreenAt(100, 440), Scaled(Pixel(BackgroundColour(100, 440)), 100));
        EXPECT_EQ(ScreenAt(600, 470), Scaled(Pixel(BackgroundColour(600, 470)), 100));
        // The panel, with its black square left out by the colour key.
        EXPECT_EQ(ScreenAt(kPanelX + 2, kPanelY + 2), Pixel(PanelColour(2, 2)));
        EXPECT_EQ(ScreenAt(kPanelX + 211, kPanelY + 251), Pixel(PanelColour(211, 251)));
        EXPECT_EQ(ScreenAt(kPanelX + 105, kPanelY + 245),
                  Scaled(Pixel(BackgroundColour(kPanelX + 105, kPanelY + 245)), 100));
        EXPECT_EQ(ScreenAt(kPanelX + 212, kPanelY + 100),
                  Scaled(Pixel(BackgroundColour(kPanelX + 212, kPanelY + 100)), 100));
        // Six captions, the first highlighted, and nothing below them.
        EXPECT_EQ(Captions(7), (std::vector<int>{1, 2, 4, 6, 8, 10, -1}));
        EXPECT_EQ(ScreenAt(kCaptionProbeX, CaptionProbeY(6)), Pixel(PanelColour(106, 223)));
    });
    script.Tap(scan::kDown).Then([] {
        EXPECT_EQ(Captions(6), (std::vector<int>{0, 3, 4, 6, 8, 10}));
    });
    script.Tap(scan::kUp).Tap(scan::kUp).Then([] {
        EXPECT_EQ(Captions(6), (std::vector<int>{0, 2, 4, 6, 8, 11}));
    });
    script.Tap(scan::kEscape);
    RunMenu();
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(script.ranDry());
}

TEST_F(MenuPictureTest, SettingsCaptionsReplaceTheMainOnes) {
    for (int i = 0; i < 4; ++i) script.Tap(scan::kDown);
    script.Tap(scan::kEnter).Then([] {
        EXPECT_EQ(Captions(4), (std::vector<int>{13, 14, 16, 18}));
        // Main's fifth and sixth captions are gone under the panel.
        EXPECT_EQ(ScreenAt(kCaptionProbeX, CaptionProbeY(4)), Pixel(PanelColour(106, 163)));
        EXPECT_EQ(ScreenAt(kCaptionProbeX, CaptionProbeY(5)), Pixel(PanelColour(106, 193)));
    });
    script.Tap(scan::kUp).Then([] { EXPECT_EQ(Captions(4), (std::vector<int>{12, 14, 16, 19})); });
    script.Tap(scan::kEnter).Then([] {
        EXPECT_EQ(Captions(6), (std::vector<int>{1, 2, 4, 6, 8, 10}));
    });
    script.Tap(scan::kEscape);
    RunMenu();
    EXPECT_FALSE(script.ranDry());
}

// Opens the key test: Settings, then ENTER on its first item, released.
void StartKeyTest(KeyScript& script) {
    for (int i = 0; i < 4; ++i) script.Tap(scan::kDown);
    script.Tap(scan::kEnter);
    script.Press(scan::kEnter).Release(scan::kEnter);
}

TEST_F(MenuPictureTest, KeyTestShowsEscapeAndThenTheMenuCloses) {
    StartKeyTest(script);
    script.Press(scan::kEscape);
    RunMenu();
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(script.ranDry()) << "the tested ESCAPE must reach the menu too";
    EXPECT_EQ(ScreenText(320, 0, 27, kGreen), "ESCAPE");
}

TEST_F(MenuPictureTest, KeyTestShowsEnterAndThenStartsAgain) {
    StartKeyTest(script);
    script.Press(scan::kEnter).Then([] {
        EXPECT_EQ(ScreenText(320, 0, 27, kGreen), "ENTER");
        ClearKeyTestLine();
    });
    // The ENTER that was tested chose the key test once more: it waits for the key to go up
    // and then names the next one.
    script.Idle(5).Release(scan::kEnter).Press(scan::kA).Then([] {
        EXPECT_EQ(ScreenText(320, 0, 27, kGreen), "A");
    });
    script.Release(scan::kA).Tap(scan::kEscape);
    RunMenu();
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(script.ranDry());
}

TEST_F(MenuPictureTest, KeyTestShowsDownArrowAndThenMovesTheHighlight) {
    StartKeyTest(script);
    // One read for the menu to take the DOWN from the event buffer and draw itself again.
    script.Press(scan::kDown).Idle(1).Then([] {
        EXPECT_EQ(ScreenText(320, 0, 27, kGreen), "DOWN ARROW");
        EXPECT_EQ(Captions(4), (std::vector<int>{12, 15, 16, 18}));
    });
    script.Release(scan::kDown).Tap(scan::kEscape);
    RunMenu();
    EXPECT_FALSE(script.ranDry());
}

TEST_F(MenuPictureTest, KeyTestNamesTheLowestScanCodeOfSeveral) {
    StartKeyTest(script);
    script.PressTogether({scan::kSpace, scan::kA}).Then([] {
        EXPECT_EQ(ScreenText(320, 0, 27, kGreen), "A");
    });
    script.Release(scan::kSpace).Release(scan::kA).Tap(scan::kEscape);
    RunMenu();
    EXPECT_FALSE(script.ranDry());
}

TEST_F(MenuPictureTest, KeyTestShowsNothingForAKeyWithoutAName) {
    constexpr std::uint8_t kRightControl = 157;  // has no name
    // A named key first, so that a name left over from it would show.
    StartKeyTest(script);
    script.Press(scan::kA).Then([] {
        EXPECT_EQ(ScreenText(320, 0, 27, kGreen), "A");
        ClearKeyTestLine();
    });
    script.Release(scan::kA).Press(scan::kEnter).Release(scan::kEnter);
    script.Press(kRightControl).Idle(1).Then([] {
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 640; ++x) ASSERT_EQ(ScreenAt(x, y), 0) << x << "," << y;
        }
    });
    script.Release(kRightControl).Tap(scan::kEscape);
    RunMenu();
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(script.ranDry());
}

TEST_F(MenuPictureTest, QuitFadesTheGameToBlackAndAsksTheWindowToClose) {
    // The white block of the game picture as the player sees it, change by change.
    std::vector<std::uint16_t> shades;
    Host().onPresent = [&shades](host::TestHost& h) {
        const std::uint16_t shade = h.lastFrame[440 * 640 + 100];
        if (shades.empty() || shades.back() != shade) shades.push_back(shade);
    };
    for (int i = 0; i < 5; ++i) script.Tap(scan::kDown);
    script.Press(scan::kEnter);
    RunMenu();
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(script.ranDry());

    const std::uint16_t white = Pixel(BackgroundColour(100, 440));
    std::vector<std::uint16_t> expected = {Scaled(white, 100)};
    for (int level = 255; level >= 5; level -= 10) expected.push_back(Scaled(white, level));
    EXPECT_EQ(expected.size(), 27u);
    EXPECT_EQ(shades, expected);

    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_CLOSE);
    EXPECT_EQ(msg.hwnd, mainWindow);
}

}  // namespace
