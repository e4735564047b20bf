// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The browser host and the SDL host give the same key the same scan code: the browser's key names
// (KeyboardEvent.code) and SDL's scancodes both follow the USB keyboard tables, so each pair
// below is one physical key, and both maps must agree on it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string_view>

#include "platform/host/sdl/sdl_key_map.h"
#include "platform/host/web/dom_key_map.h"

namespace {

// Each row ties one browser key name to the SDL scancode for the same physical key. The test
// compares the game's scan codes from both maps, not the two inputs against each other.
struct SameKey {
    std::string_view domCode;
    SDL_Scancode sdl;
};

// Every group of the keyboard: letters, digits, punctuation, modifiers, function keys, keypad,
// the editing block and arrows, the Japanese keys, the media and browser keys.
constexpr SameKey kSameKeys[] = {
    {"Escape", SDL_SCANCODE_ESCAPE},
    {"KeyA", SDL_SCANCODE_A},
    {"KeyZ", SDL_SCANCODE_Z},
    {"KeyQ", SDL_SCANCODE_Q},
    {"Digit1", SDL_SCANCODE_1},
    {"Digit0", SDL_SCANCODE_0},
    {"Minus", SDL_SCANCODE_MINUS},
    {"Equal", SDL_SCANCODE_EQUALS},
    {"Backspace", SDL_SCANCODE_BACKSPACE},
    {"Tab", SDL_SCANCODE_TAB},
    {"BracketLeft", SDL_SCANCODE_LEFTBRACKET},
    {"BracketRight", SDL_SCANCODE_RIGHTBRACKET},
    {"Enter", SDL_SCANCODE_RETURN},
    {"ControlLeft", SDL_SCANCODE_LCTRL},
    {"Semicolon", SDL_SCANCODE_SEMICOLON},
    {"Quote", SDL_SCANCODE_APOSTROPHE},
    {"Backquote", SDL_SCANCODE_GRAVE},
    {"ShiftLeft", SDL_SCANCODE_LSHIFT},
    {"Backslash", SDL_SCANCODE_BACKSLASH},
    {"Comma", SDL_SCANCODE_COMMA},
    {"Period", SDL_SCANCODE_PERIOD},
    {"Slash", SDL_SCANCODE_SLASH},
    {"ShiftRight", SDL_SCANCODE_RSHIFT},
    {"NumpadMultiply", SDL_SCANCODE_KP_MULTIPLY},
    {"AltLeft", SDL_SCANCODE_LALT},
    {"Space", SDL_SCANCODE_SPACE},
    {"CapsLock", SDL_SCANCODE_CAPSLOCK},
    {"F1", SDL_SCANCODE_F1},
    {"F10", SDL_SCANCODE_F10},
    {"F11", SDL_SCANCODE_F11},
    {"F12", SDL_SCANCODE_F12},
    {"F13", SDL_SCANCODE_F13},
    {"F15", SDL_SCANCODE_F15},
    {"NumLock", SDL_SCANCODE_NUMLOCKCLEAR},
    {"ScrollLock", SDL_SCANCODE_SCROLLLOCK},
    {"Numpad7", SDL_SCANCODE_KP_7},
    {"Numpad0", SDL_SCANCODE_KP_0},
    {"NumpadSubtract", SDL_SCANCODE_KP_MINUS},
    {"NumpadAdd", SDL_SCANCODE_KP_PLUS},
    {"NumpadDecimal", SDL_SCANCODE_KP_PERIOD},
    {"IntlBackslash", SDL_SCANCODE_NONUSBACKSLASH},
    {"KanaMode", SDL_SCANCODE_INTERNATIONAL2},
    {"IntlRo", SDL_SCANCODE_INTERNATIONAL1},
    {"Convert", SDL_SCANCODE_INTERNATIONAL4},
    {"NonConvert", SDL_SCANCODE_INTERNATIONAL5},
    {"IntlYen", SDL_SCANCODE_INTERNATIONAL3},
    {"NumpadEqual", SDL_SCANCODE_KP_EQUALS},
    {"MediaTrackPrevious", SDL_SCANCODE_AUDIOPREV},
    {"MediaTrackNext", SDL_SCANCODE_AUDIONEXT},
    {"AudioVolumeMute", SDL_SCANCODE_MUTE},
    {"LaunchApp2", SDL_SCANCODE_CALCULATOR},
    {"MediaPlayPause", SDL_SCANCODE_AUDIOPLAY},
    {"MediaStop", SDL_SCANCODE_AUDIOSTOP},
    {"AudioVolumeDown", SDL_SCANCODE_VOLUMEDOWN},
    {"AudioVolumeUp", SDL_SCANCODE_VOLUMEUP},
    {"BrowserHome", SDL_SCANCODE_AC_HOME},
    {"NumpadComma", SDL_SCANCODE_KP_COMMA},
    {"NumpadEnter", SDL_SCANCODE_KP_ENTER},
    {"ControlRight", SDL_SCANCODE_RCTRL},
    {"NumpadDivide", SDL_SCANCODE_KP_DIVIDE},
    {"PrintScreen", SDL_SCANCODE_PRINTSCREEN},
    {"AltRight", SDL_SCANCODE_RALT},
    {"Pause", SDL_SCANCODE_PAUSE},
    {"Home", SDL_SCANCODE_HOME},
    {"ArrowUp", SDL_SCANCODE_UP},
    {"PageUp", SDL_SCANCODE_PAGEUP},
    {"ArrowLeft", SDL_SCANCODE_LEFT},
    {"ArrowRight", SDL_SCANCODE_RIGHT},
    {"End", SDL_SCANCODE_END},
    {"ArrowDown", SDL_SCANCODE_DOWN},
    {"PageDown", SDL_SCANCODE_PAGEDOWN},
    {"Insert", SDL_SCANCODE_INSERT},
    {"Delete", SDL_SCANCODE_DELETE},
    {"MetaLeft", SDL_SCANCODE_LGUI},
    {"MetaRight", SDL_SCANCODE_RGUI},
    {"ContextMenu", SDL_SCANCODE_APPLICATION},
    {"Power", SDL_SCANCODE_POWER},
    {"Sleep", SDL_SCANCODE_SLEEP},
    {"BrowserSearch", SDL_SCANCODE_AC_SEARCH},
    {"BrowserFavorites", SDL_SCANCODE_AC_BOOKMARKS},
    {"BrowserRefresh", SDL_SCANCODE_AC_REFRESH},
    {"BrowserStop", SDL_SCANCODE_STOP},
    {"BrowserForward", SDL_SCANCODE_AC_FORWARD},
    {"BrowserBack", SDL_SCANCODE_AC_BACK},
    {"LaunchApp1", SDL_SCANCODE_COMPUTER},
    {"LaunchMail", SDL_SCANCODE_MAIL},
    {"MediaSelect", SDL_SCANCODE_MEDIASELECT},
};

// Each pair is checked twice. The SDL map must give a nonzero code, so a pair cannot pass just
// because both maps return zero for a key they do not know. Then the browser map must give exactly
// that code.
TEST(DomKeyMap, EveryKeyHasTheScanCodeTheSdlHostGivesIt) {
    for (const SameKey& key : kSameKeys) {
        EXPECT_NE(host::ScanCodeForSdlKey(key.sdl), 0) << key.domCode;
        // The failure message names the key both ways, using SDL_GetScancodeName for the SDL side.
        EXPECT_EQ(host::ScanCodeForDomCode(key.domCode), host::ScanCodeForSdlKey(key.sdl))
            << key.domCode << " / " << SDL_GetScancodeName(key.sdl);
    }
}

// Zero is the no-key answer, which is why the previous test insists on nonzero codes. Here, F16
// and F24 lie beyond F15, the highest function key in the table, and "Fn" and "Unidentified" have
// no row at all.
TEST(DomKeyMap, KeysTheGameDoesNotKnowGiveZero) {
    // "keya" and "KeyA " differ from "KeyA" only by letter case and a trailing space. They show
    // the match is exact, with no case folding or trimming, and the empty string must also give
    // zero.
    for (std::string_view code : {"", "F16", "F24", "Fn", "Unidentified", "keya", "KeyA "}) {
        EXPECT_EQ(host::ScanCodeForDomCode(code), 0) << "\"" << code << "\"";
    }
}

}  // namespace
