// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Time services: the wrapping millisecond counter, sleeping and calendar seconds.
#pragma once

#include <cstdint>

#include "platform/winapi/win_types.h"

// Milliseconds since the host started; wraps at 2^32.
DWORD timeGetTime();
void Sleep(DWORD milliseconds);
// Seconds of calendar time, like the C library's time(nullptr).
std::int64_t CalendarTime();
