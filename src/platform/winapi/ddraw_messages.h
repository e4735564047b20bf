// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// DirectDraw results in words: the description a display failure is reported with.
#pragma once

#include <span>

#include "platform/winapi/win_types.h"

struct DirectDrawMessage {
    HRESULT code;
    const char* name;
    const char* text;
};

// The whole table, in ascending order of the unsigned code.
std::span<const DirectDrawMessage> DirectDrawMessages();
// The description of `code`, or the fall-through text for a code not in the table.
const char* DirectDrawErrorText(HRESULT code);
