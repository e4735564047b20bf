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

void InitKeyboard();
void ShutdownKeyboard();
void PollKeyboard();
KeyBinding* GetKeyBindings();
void SetKeyBinding(std::int32_t slot, std::int32_t mode, std::uint32_t scanCode);
void ClearKeyStates(KeyBinding* table);
std::uint32_t GetKey();
void WaitKeysReleased();
