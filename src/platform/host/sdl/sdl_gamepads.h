// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Gamepads through SDL's game controller API, turned into the key events of the keyboard they
// stand in for. Pads come and go while the game runs; each is known by its instance id, and a
// pad that goes away lets go of every key it held. Any number of pads play at once.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/sdl/gamepad_rules.h"
#include "platform/host/sdl/pad_key_presses.h"

namespace host {

class SdlGamepads {
  public:
    // Starts SDL's game controller support; false (with a line on stderr) when it cannot, and
    // the game plays on with the keyboard alone. SDL reads its own pad database and
    // SDL_GAMECONTROLLERCONFIG; pads already plugged in arrive as added events.
    bool Open();
    // Closes every pad and SDL's game controller support.
    void Close();

    // Takes one SDL event: pads added or removed, buttons and axes. Returns false for events
    // that are not about pads.
    bool HandleEvent(const SDL_Event& event);

    // Moves up to `max` key events the pads made, oldest first, into `out`; returns how many.
    std::size_t TakeKeyEvents(KeyEvent* out, std::size_t max);
    // True while key events the pads made wait to be taken.
    bool HasKeyEvents() const { return keys_.HasKeys(); }

    std::size_t padCount() const { return pads_.size(); }

  private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
        PadHeld held{};
        float stickX = 0.0f;
        float stickY = 0.0f;
    };

    void Add(int deviceIndex);
    void Remove(SDL_JoystickID id);
    Pad* Find(SDL_JoystickID id);
    // Names a pad on stderr, once per kind of pad (GUID) in a run.
    void Introduce(SDL_JoystickGUID id, const char* name, const char* what);

    bool open_ = false;
    std::vector<Pad> pads_;
    PadKeyPresses keys_;                // the key events the pads' controls make
    std::set<std::string> introduced_;  // pad GUIDs already named on stderr
};

}  // namespace host
