// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The keyboard: the buffered device, the eleven action slots and their trigger modes.
#pragma once

#include <cstdint>

enum KeyAction : std::int32_t {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    Fire = 4,
    Pause = 5,
    Menu = 6,
    Screenshot = 7,
    PrevTrack = 8,
    NextTrack = 9,
    Select = 10,
};

enum KeyTriggerMode : std::int32_t {
    Toggle = 0,
    Held = 1,
    Latch = 2,
};

struct KeyBinding {
    std::uint8_t state;
    std::uint32_t scanCode;
    std::int32_t mode;
};

inline constexpr int kKeyBindingCount = 11;
// Key events one poll takes from the device at most; also the device's own buffer size.
inline constexpr int kKeyEventBufferSize = 16;

// Creates and acquires the keyboard device and installs the default bindings. A failure ends
// the program through the fatal path.
void InitKeyboard();
// Releases the device and the input object; harmless when repeated.
void ShutdownKeyboard();
// Turns the key events since the last poll into the slots' state flags.
void PollKeyboard();
// True when the last PollKeyboard saw the key of `slot` go down, even when it came up again
// within the same poll (a quick tap leaves a Held slot's flag clear).
bool KeyWentDown(KeyAction slot);
// The table of kKeyBindingCount slots, indexed by KeyAction.
KeyBinding* GetKeyBindings();
// Binds a slot to a key and a trigger mode, with its flag cleared.
void SetKeyBinding(std::int32_t slot, std::int32_t mode, std::uint32_t scanCode);
// Clears the flags of all slots of `table`; bindings stay.
void ClearKeyStates(KeyBinding* table);
// The lowest scan code of the keys down right now, or 0. Leaves the event buffer alone.
std::uint32_t GetKey();
// Returns once no key is down (or the window has been asked to close), sleeping until a key
// comes up.
void WaitKeysReleased();

// The key InitKeyboard puts on `slot`.
std::uint32_t DefaultKeyFor(KeyAction slot);
// Puts `slot` on `scanCode` for good: now, in the trigger mode of its default, and at every
// later InitKeyboard. The player's keys from the settings file come in this way.
void SetPlayerKey(KeyAction slot, std::uint32_t scanCode);
// The key the player plays `slot` with: the default unless SetPlayerKey moved it. Gamepad
// buttons press this key, so that they follow the action wherever it is bound.
std::uint32_t PlayerKeyFor(KeyAction slot);
// While on, the menu's own keys (the arrows, Escape and Enter) drive the Up, Down, Left, Right,
// Menu and Select slots as well as the keys those slots are bound to, so that the menu answers
// to them whatever the player bound.
void SetMenuKeys(bool on);
