// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/sdl/gamepad_rules.h"

#include <algorithm>
#include <cmath>

#include "util/scan_codes.h"

namespace host {

namespace {

// South confirms and East goes back, on every screen: South is ENTER for the menu and SPACE
// for firing (the game ignores ENTER, the menu ignores SPACE); East is ESCAPE, which leaves
// the options page, closes the menu and, in play, opens it.
constexpr PadKey kPadKeys[] = {
    {PadControl::DpadUp, scan::kUp},        // thrust; menu up
    {PadControl::DpadDown, scan::kDown},    // menu down
    {PadControl::DpadLeft, scan::kLeft},    // turn; volume down, source left
    {PadControl::DpadRight, scan::kRight},  // turn; volume up, source right
    {PadControl::StickUp, scan::kUp},       // as the d-pad
    {PadControl::StickDown, scan::kDown},
    {PadControl::StickLeft, scan::kLeft},
    {PadControl::StickRight, scan::kRight},
    {PadControl::South, scan::kSpace},         // fire
    {PadControl::South, scan::kEnter},         // menu choice; apply the music source
    {PadControl::East, scan::kEscape},         // back; open the menu in play
    {PadControl::West, scan::kSpace},          // fire
    {PadControl::North, scan::kUp},            // thrust
    {PadControl::RightTrigger, scan::kSpace},  // fire
    {PadControl::LeftTrigger, scan::kUp},      // thrust
    {PadControl::Start, scan::kEscape},        // menu
    {PadControl::Back, scan::kP},              // pause
    {PadControl::LeftShoulder, scan::kI},      // previous CD track
    {PadControl::RightShoulder, scan::kO},     // next CD track
    {PadControl::RightStickPress, scan::kF1},  // screenshot
    {PadControl::Misc, scan::kF1},             // screenshot
};

bool NextHeld(bool before, float amount, float press, float release) {
    return before ? amount >= release : amount > press;
}

}  // namespace

std::span<const PadKey> PadKeys() {
    return kPadKeys;
}

StickDirections NextStickDirections(StickDirections before, float x, float y) {
    x = std::clamp(x, -1.0f, 1.0f);
    y = std::clamp(y, -1.0f, 1.0f);
    const float travel = std::hypot(x, y);
    float rx = 0.0f;
    float ry = 0.0f;
    if (travel > kStickDeadZone) {
        // The travel past the dead zone, rescaled to 0..1, in the stick's own direction.
        const float scale = std::min(1.0f, (travel - kStickDeadZone) / (1.0f - kStickDeadZone));
        rx = x / travel * scale;
        ry = y / travel * scale;
    }
    StickDirections next;
    next.left = NextHeld(before.left, -rx, kStickPress, kStickRelease);
    next.right = NextHeld(before.right, rx, kStickPress, kStickRelease);
    next.up = NextHeld(before.up, -ry, kStickPress, kStickRelease);
    next.down = NextHeld(before.down, ry, kStickPress, kStickRelease);
    return next;
}

bool NextTriggerHeld(bool before, float travel) {
    return NextHeld(before, travel, kTriggerPress, kTriggerRelease);
}

}  // namespace host
