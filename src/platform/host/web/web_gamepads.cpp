// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/web/web_gamepads.h"

#include <emscripten.h>

namespace {

// The standard layout's buttons (values 0..1) and the left stick's axes.
constexpr int kButtons = 17;
constexpr int kAxes = 2;

}  // namespace

// Fills `values` with the pad in `slot`: its 17 buttons, then its left stick's x and y. 0 when no
// pad of the standard layout is there.
EM_JS(int, brakmoor_web_read_pad, (int slot, float* values), {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    const pad = pads[slot];
    if (!pad || !pad.connected || pad.mapping != 'standard') return 0;
    for (let i = 0; i < 17; i++) {
        HEAPF32[(values >> 2) + i] = pad.buttons[i] ? pad.buttons[i].value : 0;
    }
    HEAPF32[(values >> 2) + 17] = pad.axes[0] || 0;
    HEAPF32[(values >> 2) + 18] = pad.axes[1] || 0;
    return 1;
});

namespace host {

namespace {

// The standard layout's buttons by index (the browser names them by position too: 0 is the
// south face button); 6 and 7 are the triggers, 10 the left stick's press, 16 the guide button.
constexpr PadControl kControls[kButtons] = {
    PadControl::South,       PadControl::East,         PadControl::West,
    PadControl::North,       PadControl::LeftShoulder, PadControl::RightShoulder,
    PadControl::LeftTrigger, PadControl::RightTrigger, PadControl::Back,
    PadControl::Start,       PadControl::Count,        PadControl::RightStickPress,
    PadControl::DpadUp,      PadControl::DpadDown,     PadControl::DpadLeft,
    PadControl::DpadRight,   PadControl::Count,
};

}  // namespace

void WebGamepads::Poll(std::uint32_t timeMs) {
    for (int slot = 0; slot < kSlots; ++slot) {
        Pad& pad = pads_[slot];
        float values[kButtons + kAxes] = {};
        if (brakmoor_web_read_pad(slot, values) == 0) {
            if (pad.present) keys_.ReleaseAll(pad.held, timeMs);
            pad.present = false;
            continue;
        }
        pad.present = true;
        for (int i = 0; i < kButtons; ++i) {
            const PadControl control = kControls[i];
            if (control == PadControl::LeftTrigger || control == PadControl::RightTrigger) {
                keys_.MoveTrigger(pad.held, control, values[i], timeMs);
            } else if (control != PadControl::Count) {
                keys_.Set(pad.held, control, values[i] > 0.5f, timeMs);
            }
        }
        keys_.MoveStick(pad.held, values[kButtons], values[kButtons + 1], timeMs);
    }
}

}  // namespace host
