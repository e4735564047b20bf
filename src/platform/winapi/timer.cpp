// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/winapi/timer.h"

#include "platform/host/host.h"

// Each of these asks whichever host is installed at the time of the call; nothing is cached here.
DWORD timeGetTime() {
    return host::Current().Milliseconds();
}

void Sleep(DWORD milliseconds) {
    host::Current().Sleep(milliseconds);
}

std::int64_t CalendarTime() {
    return host::Current().CalendarSeconds();
}
