// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/sdl/sdl_gamepads.h"

#include <cstdio>

namespace host {

namespace {

// One row of the button table; a button with no row, such as the guide button or the left stick
// press, sends no key.
struct ButtonControl {
    SDL_GameControllerButton button;
    PadControl control;
};

// SDL names the face buttons by position: A south, B east, X west, Y north.
constexpr ButtonControl kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadControl::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadControl::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadControl::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadControl::DpadRight},
    {SDL_CONTROLLER_BUTTON_A, PadControl::South},
    {SDL_CONTROLLER_BUTTON_B, PadControl::East},
    {SDL_CONTROLLER_BUTTON_X, PadControl::West},
    {SDL_CONTROLLER_BUTTON_Y, PadControl::North},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadControl::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadControl::RightShoulder},
    {SDL_CONTROLLER_BUTTON_START, PadControl::Start},
    {SDL_CONTROLLER_BUTTON_BACK, PadControl::Back},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadControl::RightStickPress},
    {SDL_CONTROLLER_BUTTON_MISC1, PadControl::Misc},
};

// Negative values are divided by 32768 and positive ones by 32767, so both ends reach exactly -1
// and 1: -32768 gives -1.0, 32767 gives 1.0, 16384 about 0.5.
float AxisTravel(Sint16 value) {
    return value < 0 ? static_cast<float>(value) / 32768.0f : static_cast<float>(value) / 32767.0f;
}

}  // namespace

bool SdlGamepads::Open() {
    if (open_) return true;
    // The keyboard is read whether or not the window has the focus; the pads are too.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "Brakmoor: no gamepad support (%s); playing with the keyboard\n",
                     SDL_GetError());
        // open_ stays false, so added pads are never opened and unmapped joysticks are never
        // named.
        return false;
    }
    open_ = true;
    return true;
}

void SdlGamepads::Close() {
    for (Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
    pads_.clear();
    // A fresh object drops the waiting key events and every holder count, without making key-ups
    // for keys the pads held.
    keys_ = PadKeyPresses();
    // Only a successful Open started the subsystem, so only then is it quit.
    if (open_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    open_ = false;
}

bool SdlGamepads::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added pad SDL gives a device index, for a removed one an instance id; Add and
            // Remove take each as such.
            Add(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Remove(event.cdevice.which);
            return true;
        case SDL_JOYDEVICEADDED:
            // A joystick SDL has no controller mapping for: name it so the player can map it.
            if (open_ && !SDL_IsGameController(event.jdevice.which)) {
                Introduce(SDL_JoystickGetDeviceGUID(event.jdevice.which),
                          SDL_JoystickNameForIndex(event.jdevice.which),
                          "has no gamepad mapping; SDL_GAMECONTROLLERCONFIG can give it one");
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad* pad = Find(event.cbutton.which);
            // Events from a pad not in pads_, such as one that could not be opened, change nothing
            // but still count as pad events.
            if (pad == nullptr) return true;
            for (const ButtonControl& b : kButtons) {
                if (b.button == event.cbutton.button) {
                    // The event's SDL timestamp stamps the key; the host turns it into its own
                    // clock when the game reads it.
                    keys_.Set(pad->held, b.control, event.cbutton.state == SDL_PRESSED,
                              event.cbutton.timestamp);
                }
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Pad* pad = Find(event.caxis.which);
            if (pad == nullptr) return true;
            const float travel = AxisTravel(event.caxis.value);
            switch (event.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    // Each axis arrives in its own event, so the pad keeps the other axis's last
                    // value: the round dead zone needs both together.
                    pad->stickX = travel;
                    keys_.MoveStick(pad->held, pad->stickX, pad->stickY, event.caxis.timestamp);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    pad->stickY = travel;
                    keys_.MoveStick(pad->held, pad->stickX, pad->stickY, event.caxis.timestamp);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
                    const PadControl control = event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT
                                                   ? PadControl::LeftTrigger
                                                   : PadControl::RightTrigger;
                    keys_.MoveTrigger(pad->held, control, travel, event.caxis.timestamp);
                    break;
                }
                // The right stick's axes send no keys.
                default:
                    break;
            }
            return true;
        }
        default:
            // The raw joystick events SDL builds controller events from, and the controller events
            // not read above, lie in this range; they count as pad events so the reader drops
            // them.
            return event.type >= SDL_JOYAXISMOTION && event.type < SDL_FINGERDOWN;
    }
}

std::size_t SdlGamepads::TakeKeyEvents(KeyEvent* out, std::size_t max) {
    return keys_.Take(out, max);
}

void SdlGamepads::Add(int deviceIndex) {
    // Without game controller support no pad is opened.
    if (!open_) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        std::fprintf(stderr, "Brakmoor: a gamepad could not be opened (%s)\n", SDL_GetError());
        return;
    }
    SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller);
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    // A pad already in pads_ keeps its single entry.
    if (Find(id) != nullptr) {
        // Already open: SDL counts the second open, so give it back.
        SDL_GameControllerClose(controller);
        return;
    }
    // Named once per GUID, so a second pad of the same kind, or the same pad plugged in again,
    // prints nothing.
    Introduce(SDL_JoystickGetGUID(joystick), SDL_JoystickName(joystick), "plays");
    Pad pad;
    pad.controller = controller;
    pad.id = id;
    pads_.push_back(pad);
}

void SdlGamepads::Remove(SDL_JoystickID id) {
    Pad* pad = Find(id);
    if (pad == nullptr) return;
    // Key-ups come only for keys no other pad still holds; SDL_GetTicks gives them the same clock
    // as event timestamps.
    keys_.ReleaseAll(pad->held, SDL_GetTicks());
    SDL_GameControllerClose(pad->controller);
    pads_.erase(pads_.begin() + (pad - pads_.data()));
}

// Linear search by instance id; the pointer holds only until pads_ gains or loses a pad.
SdlGamepads::Pad* SdlGamepads::Find(SDL_JoystickID id) {
    for (Pad& pad : pads_) {
        if (pad.id == id) return &pad;
    }
    return nullptr;
}

void SdlGamepads::Introduce(SDL_JoystickGUID id, const char* name, const char* what) {
    // Room for the 32 hex digits of a GUID string and its terminating zero.
    char guid[33] = {};
    SDL_JoystickGetGUIDString(id, guid, sizeof guid);
    // The "plays" message and the unmapped message share this set, so a GUID named once is not
    // named again in the run.
    if (!introduced_.insert(guid).second) return;
    // A pad SDL has no name for shows as "?".
    std::fprintf(stderr, "Brakmoor: gamepad \"%s\" (GUID %s) %s\n", name != nullptr ? name : "?",
                 guid, what);
}

}  // namespace host
