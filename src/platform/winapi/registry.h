// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The system's settings registry, as the CD player uses it: open a key, write its default
// value, close it. Here it is a small store in memory that starts with the one key the game
// touches, "AudioCD\shell" under HKEY_CLASSES_ROOT, whose default value is "play".
//
// Fault injection names: "RegOpenKeyEx", "RegSetValueEx", "RegQueryValueEx", "RegCloseKey".
#pragma once

#include <string>

#include "platform/winapi/win_types.h"

struct RegistryKeyRecord;
using HKEY = RegistryKeyRecord*;
using REGSAM = DWORD;

// The predefined root key, with its published handle value.
inline HKEY const HKEY_CLASSES_ROOT =
    reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u));

inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_MORE_DATA = 234;

inline constexpr DWORD REG_SZ = 1;
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Opens `subKey` (backslash-separated, any letter case) under `root`.
LONG RegOpenKeyExA(HKEY root, const char* subKey, DWORD options, REGSAM access, HKEY* result);
// Writes `size` bytes of `data` as the value `name` (null or "" for the key's default value).
LONG RegSetValueExA(HKEY key, const char* name, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size);
// Reads the value `name`; `*size` is the room in `data` on the way in and the value's size on the
// way out. `type` and `data` may be null.
LONG RegQueryValueExA(HKEY key, const char* name, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* size);
LONG RegCloseKey(HKEY key);

namespace platform {

// Back to the store as the system has it before the game runs; every open handle is forgotten.
void ResetRegistryForTesting();
// Removes a key with its values, as on a system that never had it.
void DeleteRegistryKeyForTesting(HKEY root, const std::string& subKey);
// How many handles are open now.
int OpenRegistryKeyCount();

}  // namespace platform
