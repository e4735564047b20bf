// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The state of the one game per run. The entities reach it directly: a rock's hit scores and
// appends to both lists, the ship fires into the effect list, rocks test against the ship.
#pragma once

#include <cstdint>

#include "game/object_list.h"
#include "input/keyboard.h"

class PlayerShip;

extern ObjectList asteroidList;  // every rock, in order of creation
extern ObjectList effectList;    // every shot and explosion, in order of creation
extern PlayerShip* playerShip;   // the one current ship, owned
extern std::int32_t score;       // never reset while the program runs
extern KeyBinding* keys;         // the key state flags the game and the ship read

// Whether the state flag of `action` is set; no flag is set before the game has its keys.
inline bool KeyFlag(KeyAction action) {
    return keys != nullptr && keys[action].state != 0;
}
inline void ClearKeyFlag(KeyAction action) {
    if (keys != nullptr) keys[action].state = 0;
}
