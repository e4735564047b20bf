// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The player's own keys: key names read back to scan codes, the settings file's key lines
// resolved with their warnings, and the keyboard playing the bound keys (and only those) while
// the menu's own keys still drive the menu.
#include "input/player_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "input/key_names.h"
#include "input/keyboard.h"
#include "support/test_host_fixture.h"

namespace {

TEST(KeyNameLookupTest, EveryNameLeadsBackToItsKeyInAnyCase) {
    int named = 0;
    for (std::uint32_t code = 0; code < 256; ++code) {
        char name[32] = "";
        GetKeyName(code, name);
        if (name[0] == '\0') continue;
        ++named;
        EXPECT_EQ(FindKeyByName(name), code) << name;
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(FindKeyByName(lower), code) << lower;
    }
    EXPECT_EQ(named, 89);
    for (const char* unknown :
         {"", "CTRL", "SPACE ", " SPACE", "LCTRL", "INSERTX", "NUM PAD 10", "ESCAPEX"}) {
        EXPECT_EQ(FindKeyByName(unknown), 0u) << '"' << unknown << '"';
    }
}

// What a player types where the key test's name differs or is missing reads as that key; the
// settings file names a key the key test cannot name by its plain spelling, and every other
// key by the key test's own name.
TEST(KeyNameLookupTest, PlainSpellingsReadBesideTheKeyTestsNames) {
    const struct {
        const char* typed;
        std::uint32_t code;
        const char* written;
    } cases[] = {
        {"INSERT", 210, "INCERT"},      {"insert", 210, "INCERT"},     {";", 39, ":"},
        {"R CTRL", 157, "R CTRL"},      {"right ctrl", 157, "R CTRL"}, {"RIGHT ALT", 184, "R ALT"},
        {"Right Shift", 54, "R SHIFT"}, {"LEFT CTRL", 29, "L CTRL"},   {"left alt", 56, "L ALT"},
        {"LEFT SHIFT", 42, "L SHIFT"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindKeyByName(c.typed), c.code) << c.typed;
        EXPECT_EQ(KeyNameFor(c.code), c.written) << c.typed;
    }
    EXPECT_EQ(KeyNameFor(0x45), "") << "num lock has no name of either kind";
}

// The keys `changes` gives the named actions, the others on their defaults.
PlayerKeys KeysWith(const std::map<std::string, std::uint32_t>& changes) {
    PlayerKeys keys = DefaultPlayerKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto found = changes.find(kBindableActions[i].setting);
        if (found != changes.end()) keys[i] = found->second;
    }
    return keys;
}

TEST(PlayerKeysTest, SettingsLinesBecomeKeysAndEveryBadOneIsNamedOnce) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> lines;
        std::map<std::string, std::uint32_t> keys;  // actions off their default
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"nothing set", {}, {}, {}},
        {"fire on left Ctrl", {{"key_fire", "L CTRL"}}, {{"key_fire", 29}}, {}},
        {"names in any case",
         {{"key_turn_left", "a"}, {"key_turn_right", "d"}},
         {{"key_turn_left", 30}, {"key_turn_right", 32}},
         {}},
        {"a key's own default", {{"key_fire", "SPACE"}}, {}, {}},
        {"fire and pause swapped",
         {{"key_fire", "P"}, {"key_pause", "SPACE"}},
         {{"key_fire", 25}, {"key_pause", 57}},
         {}},
        {"right Ctrl, Alt and Shift",
         {{"key_fire", "R CTRL"}, {"key_thrust", "r alt"}, {"key_pause", "RIGHT SHIFT"}},
         {{"key_fire", 157}, {"key_thrust", 184}, {"key_pause", 54}},
         {}},
        {"unknown name",
         {{"key_fire", "CTRL"}},
         {},
         {"key_fire = CTRL: no key has that name; it stays on SPACE"}},
        {"onto a key another action keeps",
         {{"key_fire", "P"}},
         {},
         {"key_fire = P: that key is key_pause's; it stays on SPACE"}},
        {"two actions asking for one key",
         {{"key_thrust", "W"}, {"key_fire", "W"}},
         {{"key_thrust", 17}},
         {"key_fire = W: that key is key_thrust's; it stays on SPACE"}},
        {"a clash that frees a default for another clash",
         {{"key_fire", "P"}, {"key_pause", "ESCAPE"}},
         {},
         {"key_pause = ESCAPE: that key is key_menu's; it stays on P",
          "key_fire = P: that key is key_pause's; it stays on SPACE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<std::string, kBindableActionCount> names;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const auto found = c.lines.find(kBindableActions[i].setting);
            if (found != c.lines.end()) names[i] = found->second;
        }
        std::vector<std::string> warnings;
        EXPECT_EQ(ResolvePlayerKeys(names, warnings), KeysWith(c.keys));
        EXPECT_EQ(warnings, c.warnings);
    }
}

class PlayerKeyboardTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        InitKeyboard();
    }
    void TearDown() override {
        for (int slot = 0; slot < kKeyBindingCount; ++slot) {
            const auto action = static_cast<KeyAction>(slot);
            SetPlayerKey(action, DefaultKeyFor(action));
        }
        SetMenuKeys(false);
        ShutdownKeyboard();
        HostTest::TearDown();
    }
    KeyBinding& Slot(KeyAction action) { return GetKeyBindings()[action]; }
    // Presses `key` and reports whether `action`'s flag went up; releases it again.
    bool Drives(std::uint8_t key, KeyAction action) {
        ClearKeyStates(GetKeyBindings());
        Host().QueueKey(key, true);
        PollKeyboard();
        const bool driven = Slot(action).state != 0;
        Host().QueueKey(key, false);
        PollKeyboard();
        ClearKeyStates(GetKeyBindings());
        return driven;
    }
};

// A gamepad sends the default keys; its buttons follow the actions wherever the player moved
// them, while the keyboard's own default key no longer plays the moved action.
TEST_F(PlayerKeyboardTest, GamepadButtonsFollowTheActionsNotTheKeys) {
    SetPlayerKey(Fire, 29);  // L CTRL
    SetPlayerKey(Up, 17);    // W
    for (auto [padKey, action, keyboardDrives] :
         {std::tuple{std::uint8_t{57}, Fire, false}, std::tuple{std::uint8_t{200}, Up, false},
          std::tuple{std::uint8_t{203}, Left, true}}) {
        ClearKeyStates(GetKeyBindings());
        Host().keyEvents.push_back({padKey, true, 0, true});
        PollKeyboard();
        EXPECT_NE(Slot(action).state, 0u) << "pad key " << int(padKey);
        Host().keyEvents.push_back({padKey, false, 0, true});
        PollKeyboard();
        EXPECT_EQ(Drives(padKey, action), keyboardDrives) << "keyboard key " << int(padKey);
    }
}

TEST_F(PlayerKeyboardTest, BoundKeyPlaysTheActionAndItsDefaultKeyNoLonger) {
    SetPlayerKey(Fire, 29);  // L CTRL
    EXPECT_EQ(Slot(Fire).scanCode, 29u);
    EXPECT_EQ(Slot(Fire).mode, Held);
    EXPECT_EQ(PlayerKeyFor(Fire), 29u);
    EXPECT_TRUE(Drives(29, Fire));
    EXPECT_FALSE(Drives(57, Fire));
    SetPlayerKey(Fire, 157);  // R CTRL, an extended key
    EXPECT_TRUE(Drives(157, Fire));
    EXPECT_FALSE(Drives(29, Fire));
    SetPlayerKey(Fire, 29);

    // The keyboard set up again keeps the player's key.
    ShutdownKeyboard();
    InitKeyboard();
    EXPECT_EQ(Slot(Fire).scanCode, 29u);
    EXPECT_EQ(Slot(Pause).scanCode, 25u);
}

TEST_F(PlayerKeyboardTest, MenuKeysDriveTheMenuSlotsOnlyWhileOn) {
    SetPlayerKey(Up, 17);     // W
    SetPlayerKey(Left, 30);   // A
    SetPlayerKey(Right, 32);  // D
    SetPlayerKey(Menu, 16);   // Q
    struct Case {
        std::uint8_t key;
        KeyAction action;
    };
    const Case menuKeys[] = {{200, Up},    {208, Down}, {203, Left},
                             {205, Right}, {1, Menu},   {28, Select}};
    for (const Case& c : menuKeys)
        EXPECT_EQ(Drives(c.key, c.action), c.action == Down || c.action == Select) << int{c.key};
    SetMenuKeys(true);
    for (const Case& c : menuKeys) EXPECT_TRUE(Drives(c.key, c.action)) << int{c.key};
    // The bound keys still work beside them, and the menu keys drive nothing else.
    EXPECT_TRUE(Drives(17, Up));
    EXPECT_TRUE(Drives(16, Menu));
    EXPECT_FALSE(Drives(200, Fire));
    SetMenuKeys(false);
    EXPECT_FALSE(Drives(1, Menu));
}

}  // namespace
