// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The input subsystem's failure exit: a keyboard-interface result code explained in words.
#pragma once

#include "platform/winapi/win_types.h"

// The explanation of `code`; "An unknown error has occured." for a code without one.
const char* DirectInputErrorText(HRESULT code);

// Ends the program through the fatal path: `text` (what failed) as the message, the
// explanation of `code` as the caption. Success codes end the program too.
[[noreturn]] void ReportDirectInputError(HRESULT code, const char* text);
