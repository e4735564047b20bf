// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The keyboard interface's result codes explained in words.
#pragma once

#include "platform/winapi/win_types.h"

// The explanation of `code`; "An unknown error has occured." for a code without one.
const char* DirectInputErrorText(HRESULT code);
