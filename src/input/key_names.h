// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Display names of keyboard keys, for the menu's key test and the settings file.
#pragma once

#include <cstdint>
#include <string_view>

// Copies the name of the key with scan code `scanCode` (only its low 8 bits count) and a
// terminating zero into `buffer`, which must hold at least 11 bytes. For a key without a name
// `buffer` is left exactly as it was.
void GetKeyName(std::uint32_t scanCode, char* buffer);

// The scan code of the key that GetKeyName calls `name`, letters in any case, or 0 when no key
// has that name.
std::uint32_t FindKeyByName(std::string_view name);
