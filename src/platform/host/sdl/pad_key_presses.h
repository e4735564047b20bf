// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The key events the pads make, without SDL: each control a pad holds holds down the keys of the
// mapping (gamepad_rules.h); over all pads, a key goes down with the first control that holds it
// and up with the last that lets go. Shared by every host that reads pads.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "platform/host/host.h"
#include "platform/host/sdl/gamepad_rules.h"

namespace host {

// What one pad holds, control by control.
using PadHeld = std::array<bool, kPadControlCount>;

class PadKeyPresses {
  public:
    // `control` of the pad whose controls are `pad` is now `held`.
    void Set(PadHeld& pad, PadControl control, bool held, std::uint32_t timeMs);
    // The pad's left stick is now at (x, y), each -1..1 with y positive downwards.
    void MoveStick(PadHeld& pad, float x, float y, std::uint32_t timeMs);
    // The pad's trigger `control` is now at `travel` (0..1).
    void MoveTrigger(PadHeld& pad, PadControl control, float travel, std::uint32_t timeMs);
    // Every control of the pad let go, as when it goes away.
    void ReleaseAll(PadHeld& pad, std::uint32_t timeMs);
    // Moves up to `max` key events, oldest first, into `out`; returns how many.
    std::size_t Take(KeyEvent* out, std::size_t max);
    // True while key events wait to be taken.
    bool HasKeys() const { return !pending_.empty(); }

  private:
    std::array<std::uint8_t, 256> holders_{};  // controls over all pads holding each key
    std::deque<KeyEvent> pending_;
};

}  // namespace host
