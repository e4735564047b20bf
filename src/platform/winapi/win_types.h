// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Basic value types shared by the platform stand-ins, in the widths the game relies on.
#pragma once

#include <cstdint>

using HRESULT = std::int32_t;
using DWORD = std::uint32_t;
using WORD = std::uint16_t;
using BYTE = std::uint8_t;
using LONG = std::int32_t;
using UINT = std::uint32_t;
using BOOL = std::int32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using ULONG = std::uint32_t;  // reference counts

inline constexpr HRESULT S_OK = 0;
// Truth values as macros, guarded the way glib guards its own, so that the two never clash
// whichever header comes first (FluidSynth's and SDL's dependencies pull glib in).
#ifndef FALSE
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif

// Result codes are published 32-bit patterns; this keeps their hex spelling readable.
constexpr HRESULT ResultCode(std::uint32_t bits) {
    return static_cast<HRESULT>(bits);
}

// A 128-bit identifier of an interface or a device, as the display and keyboard name them.
struct GUID {
    std::uint32_t data1;
    std::uint16_t data2;
    std::uint16_t data3;
    std::uint8_t data4[8];
};

inline constexpr bool operator==(const GUID& a, const GUID& b) {
    if (a.data1 != b.data1 || a.data2 != b.data2 || a.data3 != b.data3) return false;
    for (int i = 0; i < 8; ++i) {
        if (a.data4[i] != b.data4[i]) return false;
    }
    return true;
}
