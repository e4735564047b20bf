// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "input/keyboard.h"

#include <array>

#include "base/player_wait.h"
#include "input/input_failure.h"
#include "platform/winapi/dinput.h"
#include "platform/winapi/window.h"
#include "util/scan_codes.h"

namespace {

constexpr DWORD kKeyDownBit = 0x80;
constexpr DWORD kDeviceBufferSize = kKeyEventBufferSize;

// How many reads one PollKeyboard may make. A lost acquisition costs one read and an overflow
// another, so a healthy device is through in two or three; a device that keeps failing gives
// up here for this poll (its flags stay as they are) and is tried again on the next one,
// instead of holding the game in the loop for ever.
constexpr int kReadsPerPoll = 8;

KeyBinding keyBindingTable[kKeyBindingCount] = {};
DIDEVICEOBJECTDATA KeyEventBuffer[kKeyEventBufferSize] = {};
IDirectInput* directInput = nullptr;
IDirectInputDevice* keyboardDevice = nullptr;

struct DefaultBinding {
    KeyAction slot;
    KeyTriggerMode mode;
    std::uint32_t scanCode;
};

constexpr DefaultBinding kDefaultBindings[kKeyBindingCount] = {
    {Up, Held, scan::kUp},        {Down, Held, scan::kDown},      {Left, Held, scan::kLeft},
    {Right, Held, scan::kRight},  {Fire, Held, scan::kSpace},     {Pause, Toggle, scan::kP},
    {Menu, Latch, scan::kEscape}, {Screenshot, Latch, scan::kF1}, {PrevTrack, Latch, scan::kI},
    {NextTrack, Latch, scan::kO}, {Select, Latch, scan::kEnter},
};

constexpr std::array<std::uint32_t, kKeyBindingCount> DefaultKeys() {
    std::array<std::uint32_t, kKeyBindingCount> keys{};
    for (const DefaultBinding& binding : kDefaultBindings) keys[binding.slot] = binding.scanCode;
    return keys;
}

// The key of each slot the player plays with; the defaults until SetPlayerKey.
std::array<std::uint32_t, kKeyBindingCount> playerKeys = DefaultKeys();

// The menu's own keys by slot (Up, Down, Left, Right, Menu and Select), and whether they are on.
// 0x100 is no key.
constexpr std::uint32_t kNoKey = 0x100;
constexpr std::uint32_t kMenuKeys[kKeyBindingCount] = {
    scan::kUp,     scan::kDown, scan::kLeft, scan::kRight, kNoKey,      kNoKey,
    scan::kEscape, kNoKey,      kNoKey,      kNoKey,       scan::kEnter};
bool menuKeysOn = false;
// The slots whose key went down during the last poll, however soon it came up again.
std::array<bool, kKeyBindingCount> wentDown{};

// Steps of the device set-up; the first one that does not succeed ends it with its result.
// CreateDevice fails only on a negative result, the later steps on any non-zero one.
HRESULT SetUpKeyboardDevice() {
    HRESULT result = directInput->CreateDevice(GUID_SysKeyboard, &keyboardDevice, nullptr);
    if (result < 0) return result;
    // Read the keyboard whether or not the window has the focus, beside other programs.
    result =
        keyboardDevice->SetCooperativeLevel(GetMainWindow(), DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
    if (result != DI_OK) return result;
    result = keyboardDevice->SetDataFormat(&c_dfDIKeyboard);
    if (result != DI_OK) return result;
    DIPROPDWORD bufferSize{};
    bufferSize.diph.dwSize = sizeof(DIPROPDWORD);
    bufferSize.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    bufferSize.diph.dwObj = 0;
    bufferSize.diph.dwHow = DIPH_DEVICE;
    bufferSize.dwData = kDeviceBufferSize;
    result = keyboardDevice->SetProperty(DIPROP_BUFFERSIZE, &bufferSize.diph);
    if (result != DI_OK) return result;
    result = keyboardDevice->Acquire();
    if (result != DI_OK) return result;
    ClearKeyStates(keyBindingTable);
    for (const DefaultBinding& binding : kDefaultBindings) {
        SetKeyBinding(binding.slot, binding.mode, playerKeys[binding.slot]);
    }
    return DI_OK;
}

void ApplyKeyEvent(const DIDEVICEOBJECTDATA& event) {
    const bool down = (event.dwData & kKeyDownBit) != 0;
    for (int s = 0; s < kKeyBindingCount; ++s) {
        KeyBinding& slot = keyBindingTable[s];
        const bool menuKey = menuKeysOn && kMenuKeys[s] == event.dwOfs;
        if (slot.scanCode != event.dwOfs && !menuKey) continue;
        if (down) wentDown[static_cast<std::size_t>(s)] = true;
        switch (slot.mode) {
            case Toggle:
                if (down) slot.state = slot.state == 0 ? 1 : 0;
                break;
            case Held:
                slot.state = down ? 1 : 0;
                break;
            case Latch:
                if (down) slot.state = 1;
                break;
            default:
                break;  // a slot without a known mode follows no key
        }
    }
}

// Reads the immediate state of all 256 keys; a failed read ends the program.
void ReadKeyState(BYTE (&keys)[256]) {
    const HRESULT result = keyboardDevice->GetDeviceState(sizeof(keys), keys);
    if (result != DI_OK) ReportDirectInputError(result, "GetKey() failed");
}

}  // namespace

void InitKeyboard() {
    ShutdownKeyboard();
    const HRESULT created =
        DirectInputCreateA(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION, &directInput, nullptr);
    if (created < 0) ReportDirectInputError(created, "DInput Object Failure");
    const HRESULT result = SetUpKeyboardDevice();
    if (result < 0) ReportDirectInputError(result, "DInput Initialization Failure");
    // A positive result ends the set-up without a word: the device stays as far as it got and
    // the default bindings are not installed.
}

void ShutdownKeyboard() {
    if (keyboardDevice != nullptr) {
        keyboardDevice->Unacquire();
        keyboardDevice->Release();
        keyboardDevice = nullptr;
    }
    if (directInput != nullptr) {
        directInput->Release();
        directInput = nullptr;
    }
}

void PollKeyboard() {
    wentDown.fill(false);
    if (keyboardDevice == nullptr) return;
    for (int read = 0; read < kReadsPerPoll; ++read) {
        DWORD count = kKeyEventBufferSize;
        const HRESULT result =
            keyboardDevice->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), KeyEventBuffer, &count, 0);
        if (result == DI_OK) {
            for (DWORD i = 0; i < count; ++i) ApplyKeyEvent(KeyEventBuffer[i]);
            return;
        }
        // Whatever a failed read delivered is dropped, an overflowed batch included: the
        // flags never see half of a burst.
        if (result == DIERR_INPUTLOST) keyboardDevice->Acquire();
    }
}

bool KeyWentDown(KeyAction slot) {
    return wentDown[static_cast<std::size_t>(slot)];
}

KeyBinding* GetKeyBindings() {
    return keyBindingTable;
}

void SetKeyBinding(std::int32_t slot, std::int32_t mode, std::uint32_t scanCode) {
    // Slots outside the table are refused rather than written past its end.
    if (slot < 0 || slot >= kKeyBindingCount) return;
    keyBindingTable[slot] = {0, scanCode, mode};
}

void ClearKeyStates(KeyBinding* table) {
    for (int i = 0; i < kKeyBindingCount; ++i) table[i].state = 0;
}

std::uint32_t GetKey() {
    if (keyboardDevice == nullptr) return 0;
    BYTE keys[256];
    ReadKeyState(keys);
    for (std::uint32_t code = 0; code < 256; ++code) {
        if ((keys[code] & kKeyDownBit) != 0) return code;
    }
    return 0;
}

void WaitKeysReleased() {
    if (keyboardDevice == nullptr) return;
    BYTE keys[256];
    for (;;) {
        ReadKeyState(keys);
        bool anyDown = false;
        for (BYTE key : keys) anyDown = anyDown || (key & kKeyDownBit) != 0;
        if (!anyDown) return;
        if (WaitForPlayer(kPlayerWaitMs)) return;
    }
}

std::uint32_t DefaultKeyFor(KeyAction slot) {
    return kDefaultBindings[slot].scanCode;
}

void SetPlayerKey(KeyAction slot, std::uint32_t scanCode) {
    playerKeys[slot] = scanCode;
    platform::SetPadKey(static_cast<std::uint8_t>(DefaultKeyFor(slot)),
                        static_cast<std::uint8_t>(scanCode));
    if (keyboardDevice != nullptr) SetKeyBinding(slot, kDefaultBindings[slot].mode, scanCode);
}

std::uint32_t PlayerKeyFor(KeyAction slot) {
    return playerKeys[slot];
}

void SetMenuKeys(bool on) {
    menuKeysOn = on;
}
