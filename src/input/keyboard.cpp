// The keyboard subsystem is still to come: the device stand-in, the default bindings, the
// trigger modes and the buffered poll. Until then the table exists and keeps its zeros, so
// no action flag is ever raised.
#include "input/keyboard.h"

namespace {
KeyBinding keyBindingTable[kKeyBindingCount] = {};
}

void InitKeyboard() {}
void ShutdownKeyboard() {}
void PollKeyboard() {}
KeyBinding* GetKeyBindings() { return keyBindingTable; }
void SetKeyBinding(std::int32_t slot, std::int32_t mode, std::uint32_t scanCode) {
    keyBindingTable[slot] = {0, scanCode, mode};
}
void ClearKeyStates(KeyBinding* table) {
    for (int i = 0; i < kKeyBindingCount; ++i) table[i].state = 0;
}
std::uint32_t GetKey() { return 0; }
void WaitKeysReleased() {}
