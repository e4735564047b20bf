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

inline constexpr HRESULT S_OK = 0;
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// Result codes are published 32-bit patterns; this keeps their hex spelling readable.
constexpr HRESULT ResultCode(std::uint32_t bits) {
    return static_cast<HRESULT>(bits);
}
