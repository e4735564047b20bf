// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The input subsystem's failure exit: a keyboard-interface result ends the game, explained in
// words.
#pragma once

#include "platform/winapi/win_types.h"

// Ends the program through the fatal path: `text` (what failed) as the message, the
// explanation of `code` as the caption. Success codes end the program too.
[[noreturn]] void ReportDirectInputError(HRESULT code, const char* text);
