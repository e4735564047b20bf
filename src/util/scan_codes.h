// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The keyboard's scan codes the game binds by default and the tests press: the codes a PC
// keyboard reports (set 1), the arrow keys with their extended bit (0x80) added, as the
// keyboard device hands them out. The host maps its own key numbers onto these.
#pragma once

#include <cstdint>

namespace scan {
inline constexpr std::uint8_t kEscape = 0x01;
inline constexpr std::uint8_t kI = 0x17;
inline constexpr std::uint8_t kO = 0x18;
inline constexpr std::uint8_t kP = 0x19;
inline constexpr std::uint8_t kEnter = 0x1C;
inline constexpr std::uint8_t kA = 0x1E;
inline constexpr std::uint8_t kSpace = 0x39;
inline constexpr std::uint8_t kF1 = 0x3B;
inline constexpr std::uint8_t kUp = 0xC8;
inline constexpr std::uint8_t kLeft = 0xCB;
inline constexpr std::uint8_t kRight = 0xCD;
inline constexpr std::uint8_t kDown = 0xD0;
}  // namespace scan
