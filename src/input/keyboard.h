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
// The table of kKeyBindingCount slots, indexed by KeyAction.
KeyBinding* GetKeyBindings();
// Binds a slot to a key and a trigger mode, with its flag cleared.
void SetKeyBinding(std::int32_t slot, std::int32_t mode, std::uint32_t scanCode);
// Clears the flags of all slots of `table`; bindings stay.
void ClearKeyStates(KeyBinding* table);
// The lowest scan code of the keys down right now, or 0. Leaves the event buffer alone.
std::uint32_t GetKey();
// Returns once no key is down.
void WaitKeysReleased();
