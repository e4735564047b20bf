// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The gamepad's rules without SDL: the stick's round dead zone and its hysteresis, the
// triggers, and the mapping that puts every key the game reads on the pad.
#include <gtest/gtest.h>

#include <set>

#include "platform/host/sdl/gamepad_rules.h"

namespace host {
namespace {

std::string Held(StickDirections d) {
    std::string s;
    if (d.up) s += "U";
    if (d.down) s += "D";
    if (d.left) s += "L";
    if (d.right) s += "R";
    return s.empty() ? "-" : s;
}

TEST(GamepadStickTest, TheDeadZoneIsRoundAndTheTravelBeyondItIsRescaled) {
    const struct {
        float x, y;
        const char* held;  // from rest
    } cases[] = {
        {0.0f, 0.0f, "-"},
        {0.05f, -0.03f, "-"},
        {0.14f, 0.0f, "-"},
        // Past the dead zone, but each part of the rescaled travel is small: round, not square.
        {0.12f, 0.12f, "-"},
        {0.38f, 0.0f, "-"},
        {0.42f, 0.0f, "R"},
        {-0.6f, 0.0f, "L"},
        {0.0f, -0.6f, "U"},
        {0.0f, 0.6f, "D"},
        {0.5f, 0.5f, "DR"},
        {-0.7f, -0.7f, "UL"},
        // Far along one axis, slightly off the other: only one direction.
        {1.0f, 0.2f, "R"},
        {1.5f, -3.0f, "UR"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Held(NextStickDirections({}, c.x, c.y)), c.held) << c.x << ", " << c.y;
    }
}

TEST(GamepadStickTest, AStickHeldNearTheEdgeDoesNotChatter) {
    // Pressed beyond 0.405 of the travel, released below 0.32: a stick wavering between the
    // two stays pressed, and wavering below the press point stays released.
    StickDirections held{};
    int changes = 0;
    for (float x : {0.36f, 0.41f, 0.39f, 0.42f, 0.34f, 0.40f, 0.33f, 0.41f}) {
        const StickDirections next = NextStickDirections(held, x, 0.0f);
        changes += next.right != held.right;
        held = next;
    }
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(held.right);
    held = NextStickDirections(held, 0.30f, 0.0f);
    EXPECT_FALSE(held.right);
    for (float x : {0.40f, 0.34f, 0.40f, 0.38f}) {
        held = NextStickDirections(held, x, 0.0f);
        EXPECT_FALSE(held.right) << x;
    }
}

TEST(GamepadTriggerTest, PressesAboveHalfAndReleasesBelowAQuarter) {
    const struct {
        bool before;
        float travel;
        bool after;
    } cases[] = {
        {false, 0.0f, false}, {false, 0.49f, false}, {false, 0.51f, true}, {true, 0.3f, true},
        {true, 0.26f, true},  {true, 0.24f, false},  {true, 1.0f, true},   {false, 0.3f, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NextTriggerHeld(c.before, c.travel), c.after)
            << "held " << c.before << " at " << c.travel;
    }
}

std::set<int> KeysOf(PadControl control) {
    std::set<int> keys;
    for (const PadKey& key : PadKeys()) {
        if (key.control == control) keys.insert(key.scanCode);
    }
    return keys;
}

TEST(GamepadMappingTest, SouthConfirmsEastGoesBackAndDirectionsAreTheArrows) {
    EXPECT_EQ(KeysOf(PadControl::South), (std::set<int>{0x1C, 0x39}));  // ENTER, SPACE
    EXPECT_EQ(KeysOf(PadControl::East), std::set<int>{0x01});           // ESCAPE
    const struct {
        PadControl dpad, stick;
        int arrow;
    } directions[] = {
        {PadControl::DpadUp, PadControl::StickUp, 0xC8},
        {PadControl::DpadDown, PadControl::StickDown, 0xD0},
        {PadControl::DpadLeft, PadControl::StickLeft, 0xCB},
        {PadControl::DpadRight, PadControl::StickRight, 0xCD},
    };
    for (const auto& d : directions) {
        EXPECT_EQ(KeysOf(d.dpad), std::set<int>{d.arrow});
        EXPECT_EQ(KeysOf(d.stick), std::set<int>{d.arrow});
    }
}

TEST(GamepadMappingTest, EveryKeyTheGameReadsIsOnThePad) {
    // The default keys of the eleven actions: arrows, SPACE, P, ESCAPE, F1, I, O, ENTER.
    for (int key : {0xC8, 0xD0, 0xCB, 0xCD, 0x39, 0x19, 0x01, 0x3B, 0x17, 0x18, 0x1C}) {
        bool found = false;
        for (const PadKey& row : PadKeys()) found = found || row.scanCode == key;
        EXPECT_TRUE(found) << "scan code " << key;
    }
    for (int control = 0; control < kPadControlCount; ++control) {
        EXPECT_FALSE(KeysOf(static_cast<PadControl>(control)).empty()) << "control " << control;
    }
}

}  // namespace
}  // namespace host
