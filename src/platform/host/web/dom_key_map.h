// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The browser's physical key names (KeyboardEvent.code) to the keyboard scan-code numbering
// the game binds keys with: the same code for the same key as on the desktop.
#pragma once

#include <cstdint>
#include <string_view>

namespace host {

// The game's scan code for a key the page reports as `code` ("KeyA", "ArrowLeft", "Space"), or
// 0 for a key the game's keyboard does not know.
std::uint8_t ScanCodeForDomCode(std::string_view code);

}  // namespace host
