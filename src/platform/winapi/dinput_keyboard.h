// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The keyboard device behind the input object, made by IDirectInput::CreateDevice.
#pragma once

#include "platform/winapi/dinput.h"

namespace platform {

// A new keyboard device holding one reference, not yet set up or acquired.
IDirectInputDevice* CreateKeyboardDevice();

}  // namespace platform
