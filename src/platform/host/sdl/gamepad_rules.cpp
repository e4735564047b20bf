// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/sdl/gamepad_rules.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// Scan codes of the keys the pad stands in for.
constexpr std::uint8_t kEscape = 0x01;
constexpr std::uint8_t kEnter = 0x1C;
constexpr std::uint8_t kSpace = 0x39;
constexpr std::uint8_t kP = 0x19;
constexpr std::uint8_t kI = 0x17;
constexpr std::uint8_t kO = 0x18;
constexpr std::uint8_t kF1 = 0x3B;
constexpr std::uint8_t kUpArrow = 0xC8;
constexpr std::uint8_t kDownArrow = 0xD0;
constexpr std::uint8_t kLeftArrow = 0xCB;
constexpr std::uint8_t kRightArrow = 0xCD;

// South confirms and East goes back, on every screen: South is ENTER for the menu and SPACE
// for firing (the game ignores ENTER, the menu ignores SPACE); East is ESCAPE, which leaves
// the options page, closes the menu and, in play, opens it.
constexpr PadKey kPadKeys[] = {
    {PadControl::DpadUp, kUpArrow},        // thrust; menu up
    {PadControl::DpadDown, kDownArrow},    // menu down
    {PadControl::DpadLeft, kLeftArrow},    // turn; volume down, source left
    {PadControl::DpadRight, kRightArrow},  // turn; volume up, source right
    {PadControl::StickUp, kUpArrow},       // as the d-pad
    {PadControl::StickDown, kDownArrow},
    {PadControl::StickLeft, kLeftArrow},
    {PadControl::StickRight, kRightArrow},
    {PadControl::South, kSpace},          // fire
    {PadControl::South, kEnter},          // menu choice; apply the music source
    {PadControl::East, kEscape},          // back; open the menu in play
    {PadControl::West, kSpace},           // fire
    {PadControl::North, kUpArrow},        // thrust
    {PadControl::RightTrigger, kSpace},   // fire
    {PadControl::LeftTrigger, kUpArrow},  // thrust
    {PadControl::Start, kEscape},         // menu
    {PadControl::Back, kP},               // pause
    {PadControl::LeftShoulder, kI},       // previous CD track
    {PadControl::RightShoulder, kO},      // next CD track
    {PadControl::RightStickPress, kF1},   // screenshot
    {PadControl::Misc, kF1},              // screenshot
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
