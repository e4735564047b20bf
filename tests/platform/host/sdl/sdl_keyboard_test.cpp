// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The keyboard on the SDL host: SDL scancodes in the keyboard's scan-code numbering, key events
// taken from SDL's queue without touching window events, and the action flags following SDL
// key events through the whole keyboard path.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "input/key_names.h"
#include "input/keyboard.h"
#include "platform/fault_injection.h"
#include "platform/host/sdl/sdl_host.h"
#include "platform/host/sdl/sdl_key_map.h"
#include "sdl_fixture.h"
#include "util/scan_codes.h"

namespace {

// Pairs an SDL scancode with the byte ScanCodeForSdlKey is expected to return for it.
struct KeyCase {
    SDL_Scancode sdl;
    std::uint8_t scanCode;
};

// Every key the key test names, then the unnamed keys a player may still bind: the numeric
// pad's operators, Enter and equals, right Ctrl, the three lock keys, F13 to F15, the keys of
// Japanese keyboards and the media keys.
const KeyCase kNamedKeys[] = {
    {SDL_SCANCODE_ESCAPE, 1},
    {SDL_SCANCODE_1, 2},
    {SDL_SCANCODE_2, 3},
    {SDL_SCANCODE_3, 4},
    {SDL_SCANCODE_4, 5},
    {SDL_SCANCODE_5, 6},
    {SDL_SCANCODE_6, 7},
    {SDL_SCANCODE_7, 8},
    {SDL_SCANCODE_8, 9},
    {SDL_SCANCODE_9, 10},
    {SDL_SCANCODE_0, 11},
    {SDL_SCANCODE_MINUS, 12},
    {SDL_SCANCODE_EQUALS, 13},
    {SDL_SCANCODE_BACKSPACE, 14},
    {SDL_SCANCODE_TAB, 15},
    {SDL_SCANCODE_Q, 16},
    {SDL_SCANCODE_W, 17},
    {SDL_SCANCODE_E, 18},
    {SDL_SCANCODE_R, 19},
    {SDL_SCANCODE_T, 20},
    {SDL_SCANCODE_Y, 21},
    {SDL_SCANCODE_U, 22},
    {SDL_SCANCODE_I, 23},
    {SDL_SCANCODE_O, 24},
    {SDL_SCANCODE_P, 25},
    {SDL_SCANCODE_LEFTBRACKET, 26},
    {SDL_SCANCODE_RIGHTBRACKET, 27},
    {SDL_SCANCODE_RETURN, 28},
    {SDL_SCANCODE_LCTRL, 29},
    {SDL_SCANCODE_A, 30},
    {SDL_SCANCODE_S, 31},
    {SDL_SCANCODE_D, 32},
    {SDL_SCANCODE_F, 33},
    {SDL_SCANCODE_G, 34},
    {SDL_SCANCODE_H, 35},
    {SDL_SCANCODE_J, 36},
    {SDL_SCANCODE_K, 37},
    {SDL_SCANCODE_L, 38},
    {SDL_SCANCODE_SEMICOLON, 39},
    {SDL_SCANCODE_APOSTROPHE, 40},
    {SDL_SCANCODE_GRAVE, 41},
    {SDL_SCANCODE_LSHIFT, 42},
    {SDL_SCANCODE_BACKSLASH, 43},
    {SDL_SCANCODE_Z, 44},
    {SDL_SCANCODE_X, 45},
    {SDL_SCANCODE_C, 46},
    {SDL_SCANCODE_V, 47},
    {SDL_SCANCODE_B, 48},
    {SDL_SCANCODE_N, 49},
    {SDL_SCANCODE_M, 50},
    {SDL_SCANCODE_COMMA, 51},
    {SDL_SCANCODE_PERIOD, 52},
    {SDL_SCANCODE_SLASH, 53},
    {SDL_SCANCODE_RSHIFT, 54},
    {SDL_SCANCODE_LALT, 56},
    {SDL_SCANCODE_SPACE, 57},
    {SDL_SCANCODE_F1, 59},
    {SDL_SCANCODE_F2, 60},
    {SDL_SCANCODE_F3, 61},
    {SDL_SCANCODE_F4, 62},
    {SDL_SCANCODE_F5, 63},
    {SDL_SCANCODE_F6, 64},
    {SDL_SCANCODE_F7, 65},
    {SDL_SCANCODE_F8, 66},
    {SDL_SCANCODE_F9, 67},
    {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_KP_7, 71},
    {SDL_SCANCODE_KP_8, 72},
    {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_KP_4, 75},
    {SDL_SCANCODE_KP_5, 76},
    {SDL_SCANCODE_KP_6, 77},
    {SDL_SCANCODE_KP_1, 79},
    {SDL_SCANCODE_KP_2, 80},
    {SDL_SCANCODE_KP_3, 81},
    {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_F11, 87},
    {SDL_SCANCODE_F12, 88},
    {SDL_SCANCODE_RALT, 184},
    {SDL_SCANCODE_HOME, 199},
    {SDL_SCANCODE_UP, 200},
    {SDL_SCANCODE_PAGEUP, 201},
    {SDL_SCANCODE_LEFT, 203},
    {SDL_SCANCODE_RIGHT, 205},
    {SDL_SCANCODE_END, 207},
    {SDL_SCANCODE_DOWN, 208},
    {SDL_SCANCODE_PAGEDOWN, 209},
    {SDL_SCANCODE_INSERT, 210},
    {SDL_SCANCODE_DELETE, 211},
};

// Checked only for their mapping and for ending the key test; no name is asked of GetKeyName for
// these.
const KeyCase kUnnamedKeys[] = {
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_F13, 0x64},
    {SDL_SCANCODE_F14, 0x65},
    {SDL_SCANCODE_F15, 0x66},
    {SDL_SCANCODE_KP_EQUALS, 0x8D},
    {SDL_SCANCODE_KP_COMMA, 0xB3},
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D},
    {SDL_SCANCODE_INTERNATIONAL4, 0x79},
    {SDL_SCANCODE_AUDIOPLAY, 0xA2},
    {SDL_SCANCODE_AUDIONEXT, 0x99},
    {SDL_SCANCODE_MUTE, 0xA0},
    {SDL_SCANCODE_VOLUMEUP, 0xB0},
    {SDL_SCANCODE_VOLUMEDOWN, 0xAE},
};

TEST(SdlKeyMap, EveryNamedKeyMapsToItsScanCode) {
    // Pins the table at 89 entries, so a key dropped from it or added to it fails here before the
    // per-key checks run.
    ASSERT_EQ(std::size(kNamedKeys), 89u);
    for (const KeyCase& key : kNamedKeys) {
        EXPECT_EQ(host::ScanCodeForSdlKey(key.sdl), key.scanCode) << SDL_GetScancodeName(key.sdl);
        // The key test shows a name for each of them.
        char name[28] = {};
        GetKeyName(host::ScanCodeForSdlKey(key.sdl), name);
        EXPECT_NE(name[0], '\0') << SDL_GetScancodeName(key.sdl);
    }
}

// Each key in this table must map to its own listed scan code, none of them to 0.
TEST(SdlKeyMap, KeysWithoutANameMapToTheirScanCodes) {
    for (const KeyCase& key : kUnnamedKeys) {
        EXPECT_EQ(host::ScanCodeForSdlKey(key.sdl), key.scanCode) << SDL_GetScancodeName(key.sdl);
    }
}

TEST(SdlKeyMap, NoTwoKeysShareAScanCodeAndUnknownKeysGiveZero) {
    // Maps each scan code to the first SDL scancode found with it; on a repeat emplace gives fresh
    // as false and leaves it at the earlier owner, which the failure message names.
    std::map<int, SDL_Scancode> owner;
    // Walks every SDL scancode from 0 up to SDL_NUM_SCANCODES - 1.
    for (int sdl = 0; sdl < SDL_NUM_SCANCODES; ++sdl) {
        const std::uint8_t code = host::ScanCodeForSdlKey(static_cast<SDL_Scancode>(sdl));
        // Zero is the result for unmapped keys, so many scancodes share it and it stays out of the
        // uniqueness check.
        if (code == 0) continue;
        const auto [it, fresh] = owner.emplace(code, static_cast<SDL_Scancode>(sdl));
        EXPECT_TRUE(fresh) << SDL_GetScancodeName(static_cast<SDL_Scancode>(sdl)) << " and "
                           << SDL_GetScancodeName(it->second) << " share scan code " << int(code);
    }
    EXPECT_EQ(host::ScanCodeForSdlKey(SDL_SCANCODE_UNKNOWN), 0);
    EXPECT_EQ(host::ScanCodeForSdlKey(SDL_SCANCODE_F16), 0);
    EXPECT_EQ(host::ScanCodeForSdlKey(SDL_SCANCODE_SYSREQ), 0);
    // One past the last SDL scancode and a negative value: input out of range must give 0 as well.
    EXPECT_EQ(host::ScanCodeForSdlKey(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES)), 0);
    EXPECT_EQ(host::ScanCodeForSdlKey(static_cast<SDL_Scancode>(-1)), 0);
}

// An SDL host on the dummy video driver, with key and window events pushed into SDL's queue.
class SdlKeyboardTest : public sdl_fixture::SdlHostTest<> {
  protected:
    // Installs the host as the game's, so the keyboard functions read their events from it.
    SdlKeyboardTest() : SdlHostTest({.install = true}) {}
    void SetUp() override {
        SdlHostTest::SetUp();
        // Flushes whatever StartHost or an earlier test left in SDL's queue, so each test's counts
        // start from only the events it pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // The keyboard is shut down while the host is still installed, before the base TearDown
        // uninstalls it and shuts it down.
        ShutdownKeyboard();
        SdlHostTest::TearDown();
    }

    // A fatal ASSERT here returns only from PushKey, not from the calling test; the test goes on
    // with the failure recorded.
    static void PushKey(SDL_Scancode key, bool down, bool repeat = false, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        // The state matches the type as in SDL's own key events; mod carries the Alt flag the
        // Alt+Enter tests need.
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = key;
        e.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // Sets only the window event's kind; its window id stays zero.
    static void PushWindowEvent(Uint8 kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
};

// Of the seven events, the close event is skipped and left queued, and the repeat and F16 are
// dropped, so the key reads see four: Space down, Up down, Space up and keypad Enter down.
TEST_F(SdlKeyboardTest, KeyEventsComeOutMappedWithoutRepeatsAndWindowEventsStayQueued) {
    PushKey(SDL_SCANCODE_SPACE, true);
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    PushKey(SDL_SCANCODE_SPACE, true, /*repeat=*/true);
    PushKey(SDL_SCANCODE_F16, true);  // no scan code: not passed on
    PushKey(SDL_SCANCODE_UP, true);
    PushKey(SDL_SCANCODE_SPACE, false);
    PushKey(SDL_SCANCODE_KP_ENTER, true);

    host::KeyEvent events[8];
    // A count of 2 gives Space down and Up down; the repeat and F16 between them do not use up the
    // count.
    ASSERT_EQ(sdlHost.ReadKeyEvents(events, 2), 2u);
    EXPECT_EQ(events[0].scanCode, scan::kSpace);
    EXPECT_TRUE(events[0].down);
    EXPECT_EQ(events[1].scanCode, scan::kUp);
    // The two left over are Space up and keypad Enter, which maps to 0x9C as listed in
    // kUnnamedKeys.
    ASSERT_EQ(sdlHost.ReadKeyEvents(events, 8), 2u) << "events beyond the count stay queued";
    EXPECT_EQ(events[0].scanCode, scan::kSpace);
    EXPECT_FALSE(events[0].down);
    EXPECT_EQ(events[1].scanCode, 0x9C);
    EXPECT_EQ(sdlHost.ReadKeyEvents(events, 8), 0u);

    host::WindowEvent windowEvent{};
    // The close event pushed second is still queued after every key event behind it was taken.
    ASSERT_TRUE(sdlHost.PollWindowEvent(windowEvent)) << "the key reads left the window event";
    EXPECT_EQ(windowEvent.kind, host::WindowEventKind::CloseRequested);
}

TEST_F(SdlKeyboardTest, ActionFlagsFollowSdlKeyEvents) {
    InitKeyboard();
    KeyBinding* slots = GetKeyBindings();

    PushKey(SDL_SCANCODE_UP, true);
    PushKey(SDL_SCANCODE_SPACE, true);
    // This repeat of Space is dropped before the keyboard sees it, so Fire gets one press.
    PushKey(SDL_SCANCODE_SPACE, true, /*repeat=*/true);
    PushKey(SDL_SCANCODE_ESCAPE, true);
    PushKey(SDL_SCANCODE_P, true);
    PushKey(SDL_SCANCODE_P, true, /*repeat=*/true);  // a held key is one press, not two
    PollKeyboard();
    EXPECT_EQ(slots[Up].state, 1);
    EXPECT_EQ(slots[Fire].state, 1);
    EXPECT_EQ(slots[Menu].state, 1);
    EXPECT_EQ(slots[Pause].state, 1);
    // GetKey gives the lowest scan code down: Escape at 1 is below P at 25, Space at 57 and Up at
    // 200.
    EXPECT_EQ(GetKey(), scan::kEscape) << "Escape is the lowest key down";

    PushKey(SDL_SCANCODE_UP, false);
    PushKey(SDL_SCANCODE_SPACE, false);
    PushKey(SDL_SCANCODE_ESCAPE, false);
    PushKey(SDL_SCANCODE_P, false);
    PollKeyboard();
    EXPECT_EQ(slots[Up].state, 0);
    EXPECT_EQ(slots[Fire].state, 0);
    // After their keys go up, the test expects Menu and Pause to stay at 1, while Up and Fire fall
    // back to 0.
    EXPECT_EQ(slots[Menu].state, 1);
    EXPECT_EQ(slots[Pause].state, 1);
    EXPECT_EQ(GetKey(), 0u);
    // Called once every pushed key is up.
    WaitKeysReleased();
}

TEST_F(SdlKeyboardTest, AltEnterSwitchesTheWindowModeInsteadOfReachingTheGame) {
    InitKeyboard();
    // The press with left Alt held goes to the window-mode switch, so the release after it reaches
    // the game with no press before it and Select stays 0.
    PushKey(SDL_SCANCODE_RETURN, true, false, KMOD_LALT);
    PushKey(SDL_SCANCODE_RETURN, false, false, KMOD_LALT);
    PollKeyboard();
    EXPECT_EQ(GetKeyBindings()[Select].state, 0);
    // Enter without Alt reaches the game and sets Select.
    PushKey(SDL_SCANCODE_RETURN, true);
    PollKeyboard();
    EXPECT_EQ(GetKeyBindings()[Select].state, 1);
}

TEST_F(SdlKeyboardTest, EnterLetGoOfWhileAltIsHeldIsNotLeftDown) {
    // Enter down, Alt down, Enter up, Alt up: the order of a player who presses Alt a moment
    // late. The menu's key test waits for every key to be up and would wait for ever.
    InitKeyboard();
    PushKey(SDL_SCANCODE_RETURN, true);
    // Alt down carries KMOD_LALT like a real Alt press; Enter went down before it, without the
    // flag.
    PushKey(SDL_SCANCODE_LALT, true, false, KMOD_LALT);
    PollKeyboard();
    // Enter at 28 is below left Alt at 56, so it is the lowest key down.
    EXPECT_EQ(GetKey(), scan::kEnter) << "Enter pressed before Alt reaches the game";
    EXPECT_EQ(GetKeyBindings()[Select].state, 1);
    // This release has Alt in its mod flags; it must still reach the game, or Enter stays down and
    // GetKey never returns to 0.
    PushKey(SDL_SCANCODE_RETURN, false, false, KMOD_LALT);
    PushKey(SDL_SCANCODE_LALT, false);
    PollKeyboard();
    EXPECT_EQ(GetKey(), 0u) << "key " << GetKey() << " is still down";
}

TEST_F(SdlKeyboardTest, LosingTheFocusLetsGoOfEveryHeldKey) {
    // Keys let go of while another window has the focus never send their key-up here.
    InitKeyboard();
    KeyBinding* slots = GetKeyBindings();
    PushKey(SDL_SCANCODE_UP, true);
    PushKey(SDL_SCANCODE_SPACE, true);
    PushKey(SDL_SCANCODE_LEFT, true);
    // Left goes down and up before the same poll, so only Up and Fire are held when the focus
    // goes.
    PushKey(SDL_SCANCODE_LEFT, false);
    PollKeyboard();
    ASSERT_EQ(slots[Up].state, 1);
    ASSERT_EQ(slots[Fire].state, 1);

    // No key-ups are pushed: the focus loss alone must release Up and Fire.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PollKeyboard();
    EXPECT_EQ(slots[Up].state, 0) << "the ship goes on thrusting";
    EXPECT_EQ(slots[Fire].state, 0) << "the ship goes on firing";
    EXPECT_EQ(GetKey(), 0u);

    host::WindowEvent windowEvent{};
    // Releasing the keys on focus loss leaves the focus event itself in the queue for the
    // window-event loop.
    ASSERT_TRUE(sdlHost.PollWindowEvent(windowEvent)) << "the focus loss still reaches the loop";
    EXPECT_EQ(windowEvent.kind, host::WindowEventKind::Deactivated);

    // Back in focus, keys work as before and nothing is released twice.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Pushed after the focus gain, this press must set Fire as it did before.
    PushKey(SDL_SCANCODE_SPACE, true);
    PollKeyboard();
    EXPECT_EQ(slots[Fire].state, 1);
    host::KeyEvent events[4];
    // The poll took the Space press, and the focus events added no key events of their own, so
    // nothing is released a second time.
    EXPECT_EQ(sdlHost.ReadKeyEvents(events, 4), 0u);
}

TEST_F(SdlKeyboardTest, KeysBeyondTheNamedOnesEndTheKeyTest) {
    // The key test ends on any key the keyboard reports down.
    InitKeyboard();
    // Each unnamed key goes down and up in polls of its own, so GetKey reports exactly that key,
    // then none.
    for (const KeyCase& key : kUnnamedKeys) {
        PushKey(key.sdl, true);
        PollKeyboard();
        EXPECT_EQ(GetKey(), key.scanCode) << SDL_GetScancodeName(key.sdl);
        PushKey(key.sdl, false);
        PollKeyboard();
        EXPECT_EQ(GetKey(), 0u) << SDL_GetScancodeName(key.sdl);
    }
}

}  // namespace
