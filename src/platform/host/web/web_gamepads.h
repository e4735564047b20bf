// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Gamepads through the browser's Gamepad API, read at every key read, turned into key events by
// the desktop's mapping (platform/host/sdl/gamepad_rules.h). Only pads the browser maps to its
// "standard" layout play; a pad that goes away lets go of every key it held.
#pragma once

#include <array>
#include <cstdint>

#include "platform/host/host.h"
#include "platform/host/sdl/pad_key_presses.h"

namespace host {

class WebGamepads {
  public:
    // Reads every pad's buttons and sticks as they are now; `timeMs` stamps the key events.
    void Poll(std::uint32_t timeMs);
    std::size_t TakeKeyEvents(KeyEvent* out, std::size_t max) { return keys_.Take(out, max); }

  private:
    static constexpr int kSlots = 4;  // the browser's pad slots looked at
    struct Pad {
        bool present = false;
        PadHeld held{};
    };
    std::array<Pad, kSlots> pads_{};
    PadKeyPresses keys_;
};

}  // namespace host
