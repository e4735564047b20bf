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

// The scan code of the key that GetKeyName calls `name`, or that a player would call it where
// the key test's name differs or is missing ("INSERT", "R CTRL", "RIGHT SHIFT"), letters in
// any case; 0 when no key has that name.
std::uint32_t FindKeyByName(std::string_view name);

// The name the settings file uses for a key: the key test's name, or for a key the key test
// cannot name, its plain spelling ("R CTRL"); "" when the key has neither.
const char* SettingsKeyName(std::uint32_t scanCode);
