// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Gamepads on the SDL host, end to end: a virtual pad from SDL's own virtual joystick driver,
// under the dummy video driver, plugged in and pulled out while the host reads keys; its
// stick, d-pad, triggers and buttons reach the key events, the game's action flags and the
// menu.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "graphics/display.h"
#include "graphics/sprite_sheets.h"
#include "input/keyboard.h"
#include "menu/menu_screen.h"
#include "menu/sound_options.h"
#include "platform/fault_injection.h"
#include "platform/host/forwarding_host.h"
#include "platform/host/sdl/sdl_host.h"
#include "sdl_fixture.h"
#include "support/test_host_fixture.h"
#include "util/scan_codes.h"

namespace {

constexpr Sint16 kFull = 32767;

// One virtual pad with every standard button and axis.
class VirtualPad {
  public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Brakmoor test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(index);
        EXPECT_NE(joystick_, nullptr) << SDL_GetError();
        id_ = SDL_JoystickInstanceID(joystick_);
    }
    ~VirtualPad() { Unplug(); }

    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }
    void Axis(SDL_GameControllerAxis axis, float travel) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(travel * kFull));
    }
    // Triggers run from -32768 (at rest) to 32767 on the joystick; SDL maps that to 0..32767.
    void Trigger(SDL_GameControllerAxis axis, float travel) {
        SDL_JoystickSetVirtualAxis(joystick_, axis,
                                   static_cast<Sint16>(-32768 + travel * 65535.0f));
    }
    SDL_JoystickID id() const { return id_; }
    void Unplug() {
        if (joystick_ == nullptr) return;
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
        }
    }

  private:
    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID id_ = -1;
};

struct Key {
    std::uint8_t scanCode;
    bool down;
    bool operator==(const Key&) const = default;
};

// Key events that one update of the pad made together, in scan-code order.
std::vector<Key> Sorted(std::vector<Key> keys) {
    std::sort(keys.begin(), keys.end(),
              [](const Key& a, const Key& b) { return a.scanCode < b.scanCode; });
    return keys;
}

void PrintTo(const Key& key, std::ostream* out) {
    *out << int(key.scanCode) << (key.down ? " down" : " up");
}

class SdlGamepadTest : public sdl_fixture::SdlHostTest<> {
  protected:
    SdlGamepadTest() : SdlHostTest({.install = true}) {}
    void TearDown() override {
        ShutdownKeyboard();
        SdlHostTest::TearDown();
    }

    // Every key event the host has for now, read in small batches as the keyboard does.
    std::vector<Key> Keys() {
        std::vector<Key> keys;
        host::KeyEvent batch[3];
        for (std::size_t got; (got = sdlHost.ReadKeyEvents(batch, 3)) > 0;) {
            for (std::size_t i = 0; i < got; ++i)
                keys.push_back({batch[i].scanCode, batch[i].down});
        }
        return keys;
    }
};

TEST_F(SdlGamepadTest, PadsComeAndGoAndAPulledPadLetsGoOfEveryKeyItHeld) {
    EXPECT_EQ(Keys(), std::vector<Key>{});
    ::testing::internal::CaptureStderr();
    VirtualPad first;
    EXPECT_EQ(Keys(), std::vector<Key>{});
    const std::string introduced = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(introduced.find("gamepad \"Brakmoor test pad\" (GUID "), std::string::npos)
        << introduced;
    EXPECT_EQ(sdlHost.ReadKeyEvents(nullptr, 0), 0u);

    first.Button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(Keys(), (std::vector<Key>{{scan::kSpace, true}, {scan::kEnter, true}}))
        << "confirm and fire";
    first.Button(SDL_CONTROLLER_BUTTON_A, false);
    first.Button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(Keys(), (std::vector<Key>{
                          {scan::kSpace, false}, {scan::kEnter, false}, {scan::kEscape, true}}));
    first.Button(SDL_CONTROLLER_BUTTON_B, false);
    EXPECT_EQ(Keys(), (std::vector<Key>{{scan::kEscape, false}})) << "back";

    // A second pad plays at the same time; a key two controls hold goes up with the last.
    ::testing::internal::CaptureStderr();
    VirtualPad second;
    Keys();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "")
        << "a pad of a kind already named is not named again";
    first.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    second.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.8f);
    second.Button(SDL_CONTROLLER_BUTTON_X, true);
    second.Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f);
    EXPECT_EQ(Sorted(Keys()),
              (std::vector<Key>{{scan::kSpace, true}, {scan::kUp, true}, {scan::kRight, true}}));
    first.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    EXPECT_EQ(Keys(), std::vector<Key>{}) << "the second pad's stick still holds RIGHT";

    second.Unplug();
    EXPECT_EQ(Sorted(Keys()),
              (std::vector<Key>{{scan::kSpace, false}, {scan::kUp, false}, {scan::kRight, false}}));
    first.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    EXPECT_EQ(Keys(), (std::vector<Key>{{scan::kDown, true}})) << "the first pad plays on";
}

TEST_F(SdlGamepadTest, ARemovalThatComesWithoutReleasesStillLetsGoOfTheKeys) {
    // SDL normally lets go of a vanishing pad's buttons itself before it reports the removal;
    // the host does not rely on that.
    VirtualPad pad;
    Keys();
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    pad.Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    EXPECT_EQ(Sorted(Keys()), (std::vector<Key>{{scan::kSpace, true}, {scan::kLeft, true}}));
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = pad.id();
    ASSERT_EQ(SDL_PushEvent(&removed), 1);
    EXPECT_EQ(Sorted(Keys()), (std::vector<Key>{{scan::kSpace, false}, {scan::kLeft, false}}));
}

TEST_F(SdlGamepadTest, TheStickAndTheTriggersPressOnlyPastTheirThresholds) {
    VirtualPad pad;
    Keys();
    const struct {
        SDL_GameControllerAxis axis;
        float travel;
        std::vector<Key> keys;
    } steps[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 0.12f, {}},  // resting in the dead zone
        {SDL_CONTROLLER_AXIS_LEFTY, -0.10f, {}},
        {SDL_CONTROLLER_AXIS_LEFTX, -0.6f, {{scan::kLeft, true}}},
        {SDL_CONTROLLER_AXIS_LEFTX, -0.35f, {}},  // between release and press: held
        {SDL_CONTROLLER_AXIS_LEFTY, -0.7f, {{scan::kUp, true}}},
        {SDL_CONTROLLER_AXIS_LEFTX, 0.0f, {{scan::kLeft, false}}},
        {SDL_CONTROLLER_AXIS_LEFTY, 0.0f, {{scan::kUp, false}}},
    };
    for (const auto& step : steps) {
        pad.Axis(step.axis, step.travel);
        EXPECT_EQ(Keys(), step.keys) << "axis " << step.axis << " at " << step.travel;
    }
    const struct {
        float travel;
        std::vector<Key> keys;
    } trigger[] = {
        {0.4f, {}},
        {0.6f, {{scan::kSpace, true}}},
        {0.3f, {}},
        {0.2f, {{scan::kSpace, false}}},
    };
    for (const auto& step : trigger) {
        pad.Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, step.travel);
        EXPECT_EQ(Keys(), step.keys) << "right trigger at " << step.travel;
    }
}

TEST_F(SdlGamepadTest, ThePadDrivesTheActionFlagsAndUnpluggingReleasesThem) {
    InitKeyboard();
    VirtualPad pad;
    PollKeyboard();  // the pad is opened
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -0.9f);
    pad.Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.9f);
    pad.Button(SDL_CONTROLLER_BUTTON_BACK, true);
    pad.Button(SDL_CONTROLLER_BUTTON_RIGHTSTICK, true);
    pad.Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    PollKeyboard();
    const KeyBinding* keys = GetKeyBindings();
    EXPECT_EQ(keys[Up].state, 1);
    EXPECT_EQ(keys[Left].state, 1);
    EXPECT_EQ(keys[Fire].state, 1);
    EXPECT_EQ(keys[Pause].state, 1);
    EXPECT_EQ(keys[Screenshot].state, 1);
    EXPECT_EQ(keys[NextTrack].state, 1);
    EXPECT_EQ(keys[Right].state, 0);
    EXPECT_EQ(GetKey(), 0x18u) << "the pad's keys are down for the key test too (O lowest)";

    pad.Unplug();
    PollKeyboard();
    EXPECT_EQ(keys[Up].state, 0);
    EXPECT_EQ(keys[Left].state, 0);
    EXPECT_EQ(keys[Fire].state, 0);
    EXPECT_EQ(GetKey(), 0u);
}

// The SDL host with a pad script: every key read first runs the next step of the script (a
// change to the virtual pad), as a player's hands would between two reads.
class PadScriptHost final : public host::ForwardingHost {
  public:
    explicit PadScriptHost(host::SdlHost& sdl) : ForwardingHost(sdl) {}
    std::vector<std::function<void()>> steps;
    std::size_t next = 0;
    int readsAfterScript = 0;

    // The keyboard takes what the host has in one read per poll, so each step reaches the
    // game in a poll of its own.
    std::size_t ReadKeyEvents(host::KeyEvent* out, std::size_t max) override {
        if (next < steps.size()) {
            steps[next++]();
        } else if (++readsAfterScript > 200) {
            // A menu that should have closed: ESCAPE until it does, and the test fails.
            SDL_Event e{};
            e.type = (readsAfterScript % 2) != 0 ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            SDL_PushEvent(&e);
        }
        return ForwardingHost::ReadKeyEvents(out, max);
    }
    void WaitRetrace() override {}
    void Sleep(std::uint32_t) override {}
};

TEST_F(SdlGamepadTest, APadAloneWalksTheWholeMenu) {
    setenv("BRAKMOOR_WINDOWED", "1", 1);
    ScopedWorkingDirectory inRunFolder(RunDir());
    PadScriptHost scripted(sdlHost);
    host::Install(&scripted);
    OpenMainWindow();
    InitDisplay();
    CreateSpriteSheets();
    InitKeyboard();

    VirtualPad pad;
    host::KeyEvent ignored[4];
    sdlHost.ReadKeyEvents(ignored, 4);  // the pad is opened
    auto& steps = scripted.steps;
    // A press on one read, the release on the next.
    auto tap = [&](SDL_GameControllerButton button) {
        steps.push_back([&pad, button] { pad.Button(button, true); });
        steps.push_back([&pad, button] { pad.Button(button, false); });
    };
    auto flick = [&](SDL_GameControllerAxis axis, float travel) {
        steps.push_back([&pad, axis, travel] { pad.Axis(axis, travel); });
        steps.push_back([&pad, axis] { pad.Axis(axis, 0.0f); });
    };
    std::vector<std::string> seen;
    auto note = [&](const char* what) { steps.push_back([&seen, what] { seen.push_back(what); }); };

    tap(SDL_CONTROLLER_BUTTON_DPAD_UP);    // Main: from the first item round to the last
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // and back to the first
    for (int i = 0; i < 4; ++i) flick(SDL_CONTROLLER_AXIS_LEFTY, 0.9f);  // down to item 4
    tap(SDL_CONTROLLER_BUTTON_A);                                        // the Settings page
    tap(SDL_CONTROLLER_BUTTON_A);  // the key test: waits for the pad to let go, then a key
    tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    note("key test done");
    flick(SDL_CONTROLLER_AXIS_LEFTY, 0.9f);
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    tap(SDL_CONTROLLER_BUTTON_A);             // the options page
    flick(SDL_CONTROLLER_AXIS_LEFTX, -0.9f);  // music one step down
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);     // down to "Sound System"
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);  // cd shown, not applied
    tap(SDL_CONTROLLER_BUTTON_B);           // back to the Settings page
    note("options page left");
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // item 3: back to Main
    tap(SDL_CONTROLLER_BUTTON_A);
    // START closes the menu as it goes down; nothing reads its release.
    steps.push_back([&pad] { pad.Button(SDL_CONTROLLER_BUTTON_START, true); });

    RunMenu();
    EXPECT_EQ(scripted.next, steps.size()) << "every step of the pad was read";
    EXPECT_EQ(scripted.readsAfterScript, 0) << "the menu closed on the pad's START";
    EXPECT_EQ(seen, (std::vector<std::string>{"key test done", "options page left"}));
    EXPECT_EQ(musicVolume, -50);
    EXPECT_EQ(currentSoundSystem, Wav);

    host::Install(&sdlHost);
    DestroySpriteSheets();
    ShutdownDisplay();
    CloseMainWindow();
    ResetVolumes();
    unsetenv("BRAKMOOR_WINDOWED");
}

}  // namespace
