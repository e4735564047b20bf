// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The player's own keys: the actions the settings file can put on other keys, by the names the
// menu's key test shows ("SPACE", "R ARROW", "L CTRL").
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "input/keyboard.h"

struct BindableAction {
    const char* setting;  // its key in the settings file
    KeyAction slot;
};

inline constexpr int kBindableActionCount = 9;
inline constexpr std::array<BindableAction, kBindableActionCount> kBindableActions = {{
    {"key_turn_left", Left},
    {"key_turn_right", Right},
    {"key_thrust", Up},
    {"key_fire", Fire},
    {"key_pause", Pause},
    {"key_menu", Menu},
    {"key_screenshot", Screenshot},
    {"key_previous_track", PrevTrack},
    {"key_next_track", NextTrack},
}};

// The scan code of each bindable action, in kBindableActions order.
using PlayerKeys = std::array<std::uint32_t, kBindableActionCount>;

// The keys InitKeyboard installs.
PlayerKeys DefaultPlayerKeys();

// An action put back on its default key, and why, in words naming the action, the key it asked
// for and the action that keeps that key.
struct KeyClash {
    std::size_t action;  // index in kBindableActions
    std::string what;
};

// Keeps every action on a key of its own: when two actions are on one key, the one that is off
// its default goes back to it (of two moved ones, the later in the table).
std::vector<KeyClash> SeparateClashingKeys(PlayerKeys& keys);

// The keys a settings file asks for: `names[i]` is the value given for action i ("" when the
// file does not set it). An unknown name gives one line in `warnings` and leaves that action on
// its default key; then clashing keys are separated as above.
PlayerKeys ResolvePlayerKeys(const std::array<std::string, kBindableActionCount>& names,
                             std::vector<std::string>& warnings);

// The name a settings file gets for `key`: as the key test shows it, or its plain spelling for a
// key the key test cannot name ("R CTRL"); "" for a key without either.
std::string KeyNameFor(std::uint32_t key);
