// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The menu's keys against the real keyboard: the highlight, the pages, closing, and what the
// game finds in the key table afterwards.
#include <gtest/gtest.h>

#include <array>

#include "input/keyboard.h"
#include "menu/menu_screen.h"
#include "shell/app.h"
#include "support/menu_fixture.h"

namespace {

// Builds a state as the menu would hold it on `page`. Main has six items (last index 5) and
// captions from frame 0; any other page has four items (last index 3) and captions from frame 12.
// The cursor is taken as given.
MenuState StateOn(MenuPage page, std::int32_t cursor) {
    MenuState state{};
    state.page = page;
    state.lastItem = page == Main ? 5 : 3;
    state.firstCaptionFrame = page == Main ? 0 : 12;
    state.cursor = cursor;
    return state;
}

// Compares only the four fields StateOn fills, so fields it leaves zeroed cannot make two states
// differ.
bool SameState(const MenuState& a, const MenuState& b) {
    return a.page == b.page && a.cursor == b.cursor && a.lastItem == b.lastItem &&
           a.firstCaptionFrame == b.firstCaptionFrame;
}

struct CursorCase {
    MenuPage page;
    std::int32_t from;
    std::uint8_t key;
    std::int32_t to;
};

class MenuCursorTest : public MenuTest, public ::testing::WithParamInterface<CursorCase> {};

// The fixture's script hands MenuInput one tapped key. A true result means the menu stays open
// after the move.
TEST_P(MenuCursorTest, MovesOneItemAndWrapsAtBothEnds) {
    const CursorCase& c = GetParam();
    script.Tap(c.key);
    MenuState state = StateOn(c.page, c.from);
    EXPECT_TRUE(MenuInput(state));
    EXPECT_EQ(state.cursor, c.to);
    EXPECT_EQ(state.page, static_cast<std::uint32_t>(c.page));
}

// UP on Main's item 0 wraps to 5, its lastItem. DOWN on Settings' item 3 wraps to 0. The middle
// cases check a plain step of one.
INSTANTIATE_TEST_SUITE_P(BothPages, MenuCursorTest,
                         ::testing::Values(CursorCase{Main, 0, scan::kUp, 5},
                                           CursorCase{Main, 5, scan::kDown, 0},
                                           CursorCase{Main, 2, scan::kDown, 3},
                                           CursorCase{Main, 2, scan::kUp, 1},
                                           CursorCase{Settings, 0, scan::kUp, 3},
                                           CursorCase{Settings, 3, scan::kDown, 0}));

using MenuKeysTest = MenuTest;

// Each page gets its own script installed in place of the fixture's. SPACE and LEFT must leave the
// cursor on 2. ESCAPE must make MenuInput return false before the script runs dry.
TEST_F(MenuKeysTest, EscapeClosesFromEitherPageAndOtherKeysAreIgnored) {
    for (MenuPage page : {Main, Settings}) {
        KeyScript keysOfThisPage;
        keysOfThisPage.Tap(scan::kSpace).Tap(scan::kLeft).Tap(scan::kEscape);
        keysOfThisPage.Install(Host());
        MenuState state = StateOn(page, 2);
        EXPECT_FALSE(MenuInput(state)) << "page " << page;
        EXPECT_EQ(state.cursor, 2);
        EXPECT_FALSE(keysOfThisPage.ranDry());
    }
}

// These items keep the menu open (true) and leave every compared field as it was.
TEST_F(MenuKeysTest, InertItemsChangeNothing) {
    const std::array<std::pair<MenuPage, std::int32_t>, 4> inert = {
        {{Main, 0}, {Main, 2}, {Main, 3}, {Settings, 1}}};
    for (auto [page, item] : inert) {
        MenuState state = StateOn(page, item);
        const MenuState before = state;
        EXPECT_TRUE(MenuAction(state, page, item)) << "page " << page << " item " << item;
        EXPECT_TRUE(SameState(state, before)) << "page " << page << " item " << item;
    }
}

// Main item 4 leads to Settings on item 0. Settings item 3 leads back to Main on item 0. Main item
// 1 returns false.
TEST_F(MenuKeysTest, PagesSwitchToTheirFirstItem) {
    MenuState state = StateOn(Main, 4);
    EXPECT_TRUE(MenuAction(state, Main, 4));
    EXPECT_TRUE(SameState(state, StateOn(Settings, 0)));
    state.cursor = 3;
    EXPECT_TRUE(MenuAction(state, Settings, 3));
    EXPECT_TRUE(SameState(state, StateOn(Main, 0)));
    state.cursor = 1;
    EXPECT_FALSE(MenuAction(state, Main, 1)) << "resume closes the menu";
}

// Four DOWNs reach Main's item 4, and ENTER opens Settings. If ESCAPE only went back to Main,
// RunMenu would keep reading and the script would run dry.
TEST_F(MenuKeysTest, EscapeOnSettingsClosesTheWholeMenu) {
    for (int i = 0; i < 4; ++i) script.Tap(scan::kDown);
    script.Tap(scan::kEnter).Tap(scan::kDown).Tap(scan::kEscape);
    RunMenu();
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(script.ranDry()) << "ESCAPE on Settings must close the menu, not the page";
}

TEST_F(MenuKeysTest, ReopeningStartsOnTheFirstItemOfMain) {
    // Leave the menu on Settings with the second item highlighted.
    for (int i = 0; i < 4; ++i) script.Tap(scan::kDown);
    script.Tap(scan::kEnter).Tap(scan::kDown).Tap(scan::kEscape);
    RunMenu();
    ASSERT_FALSE(script.ranDry());

    // One DOWN from Main's first item is "resume": only then does ENTER close the menu.
    KeyScript reopened;
    // From Main's item 0, one DOWN reaches resume. Reopened on Settings, or with the old cursor
    // kept, this ENTER would not close the menu.
    reopened.Tap(scan::kDown).Tap(scan::kEnter);
    reopened.Install(Host());
    RunMenu();
    EXPECT_TRUE(reopened.finished());
    EXPECT_FALSE(reopened.ranDry());
}

// Trace: the held DOWN counts once (0 to 1), the quick tap once (1 to 2), and the held UP once (2
// to 1). ENTER on item 1 closes the menu. A held key that repeated would leave the highlight
// elsewhere, and the script would run dry.
TEST_F(MenuKeysTest, ArrowsMoveOncePerPressHeldOrQuick) {
    // DOWN held for a while, DOWN tapped quicker than a poll, UP held: the highlight ends on
    // item 1, "resume", where ENTER closes the menu.
    script.Press(scan::kDown).Idle(25).Release(scan::kDown);
    script.QuickTap(scan::kDown);
    script.Press(scan::kUp).Idle(25).Release(scan::kUp);
    script.Tap(scan::kEnter);
    RunMenu();
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(script.ranDry());
}

TEST_F(MenuKeysTest, ArrowsEnterAndEscapeWorkWhateverThePlayerBound) {
    // Thrust on W, turning on A and D, the menu on Q.
    const std::pair<KeyAction, std::uint32_t> bound[] = {
        {Up, 17}, {Left, 30}, {Right, 32}, {Menu, 16}};
    // These moves take UP, LEFT, RIGHT and the menu action off the keys the menu itself uses.
    for (auto [action, key] : bound) SetPlayerKey(action, key);
    // Down to "settings", ENTER, down once, ESCAPE: the whole menu closes.
    for (int i = 0; i < 4; ++i) script.Tap(scan::kDown);
    script.Tap(scan::kEnter).Tap(scan::kUp).Tap(scan::kEscape);
    RunMenu();
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(script.ranDry()) << "ESCAPE must close the menu while the menu key is Q";

    // The player's own menu key closes it too, and the game gets its keys back.
    KeyScript again;
    // Scan code 16 is Q, the player's menu key set above.
    again.Tap(16);
    again.Install(Host());
    RunMenu();
    EXPECT_FALSE(again.ranDry());
    for (auto [action, key] : bound) {
        EXPECT_EQ(GetKeyBindings()[action].scanCode, key);
        // Player keys survive a keyboard restart, so they go back to their defaults here for the
        // tests that follow.
        SetPlayerKey(action, DefaultKeyFor(action));
    }
}

TEST_F(MenuKeysTest, ClosingRestoresTheBindingsAndClearsEveryFlag) {
    const KeyBinding* table = GetKeyBindings();
    std::array<KeyBinding, kKeyBindingCount> before{};
    // `table` is read again after RunMenu, so this copy is the only record of the bindings before
    // the menu.
    for (int slot = 0; slot < kKeyBindingCount; ++slot) before[slot] = table[slot];

    // SPACE (fire) and UP stay down when the menu closes; neither may reach the game.
    script.Press(scan::kSpace).Press(scan::kUp).Tap(scan::kEscape);
    RunMenu();
    ASSERT_FALSE(script.ranDry());
    for (int slot = 0; slot < kKeyBindingCount; ++slot) {
        EXPECT_EQ(table[slot].scanCode, before[slot].scanCode) << "slot " << slot;
        EXPECT_EQ(table[slot].mode, before[slot].mode) << "slot " << slot;
        EXPECT_EQ(table[slot].state, 0) << "slot " << slot;
    }
    EXPECT_EQ(table[Up].mode, Held);
    EXPECT_EQ(table[Down].mode, Held);
}

// Saving keeps each slot's scan code and mode but not its state.
TEST_F(MenuKeysTest, SavedBindingsCarryScanCodesAndModesWithoutStates) {
    SetKeyBinding(Fire, Toggle, 42);
    GetKeyBindings()[Fire].state = 1;
    KeyBinding saved[kKeyBindingCount];
    SaveKeyBindings(saved);
    EXPECT_EQ(saved[Fire].scanCode, 42u);
    EXPECT_EQ(saved[Fire].mode, Toggle);
    EXPECT_EQ(saved[Fire].state, 0);

    SetKeyBinding(Fire, Held, 57);
    GetKeyBindings()[Menu].state = 1;
    // Restoring brings back Fire's saved key and mode and clears the Menu flag that was set
    // afterwards.
    RestoreKeyBindings(saved);
    EXPECT_EQ(GetKeyBindings()[Fire].scanCode, 42u);
    EXPECT_EQ(GetKeyBindings()[Fire].mode, Toggle);
    EXPECT_EQ(GetKeyBindings()[Menu].state, 0);
}

TEST_F(MenuKeysTest, AWindowCloseWhileTheMenuIsOpenWaitsForTheMessageLoop) {
    // The action runs on the read after DOWN's release, so the close request arrives while the
    // menu is still reading keys.
    script.Tap(scan::kDown).Then([this] {
        Host().QueueWindowEvent(host::WindowEventKind::CloseRequested);
    });
    script.Tap(scan::kUp).Tap(scan::kEscape);
    RunMenu();
    EXPECT_FALSE(script.ranDry()) << "the menu closes on its own keys only";
    MSG msg{};
    // PM_NOREMOVE only looks at the queue: the WM_CLOSE is still there after the menu, left for
    // the message loop.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_CLOSE);
}

}  // namespace
