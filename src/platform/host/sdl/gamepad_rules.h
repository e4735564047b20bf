// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The gamepad's rules, without SDL: which key each control of a pad sends, and how the analog
// controls (the left stick, the triggers) become presses without chatter.
#pragma once

#include <cstdint>
#include <span>

namespace host {

// The controls of a standard pad. Face buttons are named by position, not by label: South is
// A on an Xbox pad, cross on a PlayStation pad and B on a Nintendo pad.
enum class PadControl : std::uint8_t {
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    StickUp,
    StickDown,
    StickLeft,
    StickRight,
    South,
    East,
    West,
    North,
    LeftTrigger,
    RightTrigger,
    LeftShoulder,
    RightShoulder,
    Start,
    Back,
    RightStickPress,
    Misc,  // the share or capture button of newer pads
    Count,
};

inline constexpr int kPadControlCount = static_cast<int>(PadControl::Count);

// One row of the mapping: a control and a key (scan code) it holds down while it is held.
// A control may send more than one key.
struct PadKey {
    PadControl control;
    std::uint8_t scanCode;
};

// The whole mapping, one row per control and key.
std::span<const PadKey> PadKeys();

// The left stick as four held directions.
struct StickDirections {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
};

// The stick's round dead zone, as a fraction of full travel: inside it the stick is at rest.
inline constexpr float kStickDeadZone = 0.15f;
// Beyond the dead zone the travel is rescaled to run from 0 to 1. A direction is pressed when
// its part of the rescaled travel passes kStickPress and released when it falls below
// kStickRelease, so a stick held at the edge does not chatter.
inline constexpr float kStickPress = 0.30f;
inline constexpr float kStickRelease = 0.20f;

// The directions held after the stick moved to (x, y), each in -1..1 with y positive downwards,
// given the directions held before.
StickDirections NextStickDirections(StickDirections before, float x, float y);

// Triggers: pressed above half travel, released below a quarter.
inline constexpr float kTriggerPress = 0.50f;
inline constexpr float kTriggerRelease = 0.25f;

// Whether a trigger at `travel` (0..1) is held, given whether it was held before.
bool NextTriggerHeld(bool before, float travel);

}  // namespace host
