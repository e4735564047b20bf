// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/sdl/pad_key_presses.h"

namespace host {

void PadKeyPresses::Set(PadHeld& pad, PadControl control, bool held, std::uint32_t timeMs) {
    bool& was = pad[static_cast<int>(control)];
    // A report that changes nothing about the control sends no key, so axis motion that stays on
    // one side of a threshold is silent.
    if (was == held) return;
    was = held;
    for (const PadKey& key : PadKeys()) {
        if (key.control != control) continue;
        // Keys are counted over all pads: South and West both send Space, so pressing both gives
        // one Space down, letting go of South gives nothing, and letting go of West gives the
        // Space up.
        std::uint8_t& holders = holders_[key.scanCode];
        if (held) {
            if (holders++ == 0) pending_.push_back({key.scanCode, true, timeMs, true});
        } else if (holders > 0 && --holders == 0) {
            pending_.push_back({key.scanCode, false, timeMs, true});
        }
    }
}

void PadKeyPresses::MoveStick(PadHeld& pad, float x, float y, std::uint32_t timeMs) {
    const auto held = [&pad](PadControl c) { return pad[static_cast<int>(c)]; };
    const StickDirections before{held(PadControl::StickUp), held(PadControl::StickDown),
                                 held(PadControl::StickLeft), held(PadControl::StickRight)};
    const StickDirections next = NextStickDirections(before, x, y);
    // Each direction goes through Set on its own, so only the directions that changed make key
    // events.
    Set(pad, PadControl::StickUp, next.up, timeMs);
    Set(pad, PadControl::StickDown, next.down, timeMs);
    Set(pad, PadControl::StickLeft, next.left, timeMs);
    Set(pad, PadControl::StickRight, next.right, timeMs);
}

void PadKeyPresses::MoveTrigger(PadHeld& pad, PadControl control, float travel,
                                std::uint32_t timeMs) {
    // The trigger's held state from before picks the threshold: it goes down above 0.5 and comes
    // up only below 0.25.
    Set(pad, control, NextTriggerHeld(pad[static_cast<int>(control)], travel), timeMs);
}

void PadKeyPresses::ReleaseAll(PadHeld& pad, std::uint32_t timeMs) {
    for (int control = 0; control < kPadControlCount; ++control) {
        // Controls the pad does not hold change nothing, so only the keys this pad held are let
        // go.
        Set(pad, static_cast<PadControl>(control), false, timeMs);
    }
}

std::size_t PadKeyPresses::Take(KeyEvent* out, std::size_t max) {
    std::size_t count = 0;
    while (count < max && !pending_.empty()) {
        // Events not taken stay queued, oldest in front, for the next call.
        out[count++] = pending_.front();
        pending_.pop_front();
    }
    return count;
}

}  // namespace host
