// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "sound/sound_failure.h"

#include "base/fatal_error.h"
#include "platform/winapi/dsound_messages.h"

void dsReportError(int code, const char* text) {
    ReportFatalError(text, dsErrorName(code));
}
