// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/winapi/dinput.h"
#include "platform/fault_injection.h"
#include "platform/winapi/dinput_keyboard.h"

// The standard keyboard format: 256 one-byte key states, indexed by scan code.
const DIDATAFORMAT c_dfDIKeyboard = {sizeof(DIDATAFORMAT), 16, 0x2, 256, 256};

namespace {

// The input object hands out keyboard devices. It starts with the single reference its creator
// receives and deletes itself when that reference is released.
class InputObject final : public IDirectInput {
  public:
    HRESULT CreateDevice(const GUID& device, IDirectInputDevice** created, void* outer) override {
        HRESULT injected = DI_OK;
        // A negative injected code is answered before any argument is checked. A positive one is
        // kept and answered at the end, in place of DI_OK, once the device has been made.
        if (platform::TakeFault("IDirectInput::CreateDevice", injected) && injected < 0) {
            return injected;
        }
        // The out pointer is cleared only after it is known to be non-null, so each later refusal
        // leaves *created null.
        if (created == nullptr) return DIERR_INVALIDPARAM;
        *created = nullptr;
        if (outer != nullptr) return DIERR_NOAGGREGATION;
        if (!(device == GUID_SysKeyboard)) return DIERR_DEVICENOTREG;
        *created = platform::CreateKeyboardDevice();
        return injected;
    }

    ULONG Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

  private:
    // Private, so the object can end only through Release.
    ~InputObject() override = default;
    ULONG references_ = 1;
};

}  // namespace

HRESULT DirectInputCreateA(HINSTANCE, DWORD version, IDirectInput** created, void* outer) {
    HRESULT injected = DI_OK;
    if (platform::TakeFault("DirectInputCreateA", injected) && injected < 0) return injected;
    if (created == nullptr) return DIERR_INVALIDPARAM;
    *created = nullptr;
    if (outer != nullptr) return DIERR_NOAGGREGATION;
    // This layer provides the version the game was written against and nothing newer.
    if (version > DIRECTINPUT_VERSION) return DIERR_OLDDIRECTINPUTVERSION;
    *created = new InputObject();
    // Answers DI_OK, or a positive injected code in its place.
    return injected;
}
