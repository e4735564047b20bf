// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "input/input_failure.h"

#include "base/fatal_error.h"
#include "platform/winapi/dinput_messages.h"

void ReportDirectInputError(HRESULT code, const char* text) {
    ReportFatalError(text, DirectInputErrorText(code));
}
