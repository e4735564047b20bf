// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "graphics/display_failure.h"

#include "base/fatal_error.h"
#include "platform/winapi/ddraw_messages.h"

void ReportDirectDrawError(HRESULT code, const char* context) {
    ReportFatalError(context, DirectDrawErrorText(code));
}
