// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The graphics subsystem's failure exit: a display result ends the game with its description.
#pragma once

#include "platform/winapi/win_types.h"

// Ends the program: `context` as the message text under the description of `code`.
[[noreturn]] void ReportDirectDrawError(HRESULT code, const char* context);
