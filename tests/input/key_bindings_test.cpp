// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The eleven action slots: default bindings, trigger modes over key-event sequences, the
// buffered poll's recovery from overflow and lost input, the immediate reads, and the fatal
// paths of the keyboard set-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/keyboard.h"
#include "platform/winapi/dinput.h"
#include "platform/winapi/dinput_messages.h"
#include "support/test_host_fixture.h"
#include "util/scan_codes.h"

namespace {

using namespace scan;

// Each test starts with the keyboard set up and the default bindings installed, and shuts the
// keyboard down afterwards.
class KeyBindingsTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        InitKeyboard();
    }
    void TearDown() override {
        ShutdownKeyboard();
        HostTest::TearDown();
    }
    // Returns a reference into the live table, so tests can read a slot's flag and clear it the
    // way a reader does.
    KeyBinding& Slot(KeyAction action) { return GetKeyBindings()[action]; }
    std::vector<int> States() {
        std::vector<int> states;
        // Collects one flag per slot in table order, so every slot can be compared at once.
        for (int i = 0; i < kKeyBindingCount; ++i) states.push_back(GetKeyBindings()[i].state);
        return states;
    }
};

TEST_F(KeyBindingsTest, InstallsTheDefaultBindingsWithClearFlags) {
    struct Expected {
        KeyAction action;
        std::uint32_t scanCode;
        std::int32_t mode;
    };
    const Expected defaults[] = {
        {Up, 200, Held},        {Down, 208, Held},       {Left, 203, Held},
        {Right, 205, Held},     {Fire, 57, Held},        {Pause, 25, Toggle},
        {Menu, 1, Latch},       {Screenshot, 59, Latch}, {PrevTrack, 23, Latch},
        {NextTrack, 24, Latch}, {Select, 28, Latch},
    };
    for (const Expected& e : defaults) {
        const KeyBinding& slot = Slot(e.action);
        EXPECT_EQ(slot.scanCode, e.scanCode) << "slot " << e.action;
        EXPECT_EQ(slot.mode, e.mode) << "slot " << e.action;
        EXPECT_EQ(slot.state, 0) << "slot " << e.action;
    }
    // The modes' numeric values are pinned because SetKeyBinding takes a plain number, and any
    // other value is an unknown mode.
    EXPECT_EQ(Toggle, 0);
    EXPECT_EQ(Held, 1);
    EXPECT_EQ(Latch, 2);
}

// Events of one key, poll by poll, and the slot's flag after each poll.
struct TriggerCase {
    const char* name;
    KeyAction slot;
    std::uint8_t key;
    std::vector<std::vector<bool>> polls;  // true: key down, false: key up
    std::vector<int> flagAfterPoll;
};

// Held takes the last event of a poll, so down then up within one poll leaves 0. Latch rises on a
// down and ignores ups. Toggle flips on each down, so two presses within one poll cancel out.
TEST_F(KeyBindingsTest, TriggerModesFollowTheirKeys) {
    const TriggerCase cases[] = {
        {"held pressed and released between polls is never seen",
         Fire,
         kSpace,
         {{true, false}},
         {0}},
        {"held follows down and up across polls", Fire, kSpace, {{true}, {}, {false}}, {1, 1, 0}},
        {"held arrow key", Up, kUp, {{true}, {false}}, {1, 0}},
        {"latch pressed twice counts once",
         Menu,
         kEscape,
         {{true, false, true, false}, {}},
         {1, 1}},
        {"latch ignores the key going up", Select, kEnter, {{true}, {false}}, {1, 1}},
        {"toggle pressed twice between polls is unchanged",
         Pause,
         kP,
         {{true, false, true, false}},
         {0}},
        {"toggle flips on each press only", Pause, kP, {{true}, {false}, {true, false}}, {1, 1, 0}},
        {"toggle ignores a lone key up", Pause, kP, {{false}}, {0}},
    };
    for (const TriggerCase& c : cases) {
        // Flags carry over from the previous case, so each case starts cleared.
        ClearKeyStates(GetKeyBindings());
        for (std::size_t poll = 0; poll < c.polls.size(); ++poll) {
            // All events for one poll are queued, in order, before that poll runs.
            for (bool down : c.polls[poll]) Host().QueueKey(c.key, down);
            PollKeyboard();
            EXPECT_EQ(Slot(c.slot).state, c.flagAfterPoll[poll]) << c.name << ", poll " << poll;
        }
    }
}

// A latch cleared while its key is still down stays cleared through the release, and only the next
// down raises it again.
TEST_F(KeyBindingsTest, ALatchRisesAgainOnlyAfterItsReaderClearsIt) {
    Host().QueueKey(kEscape, true);
    PollKeyboard();
    ASSERT_EQ(Slot(Menu).state, 1);
    Slot(Menu).state = 0;  // the reader acted on it
    Host().QueueKey(kEscape, false);
    PollKeyboard();
    EXPECT_EQ(Slot(Menu).state, 0);
    Host().QueueKey(kEscape, true);
    PollKeyboard();
    EXPECT_EQ(Slot(Menu).state, 1);
}

TEST_F(KeyBindingsTest, EverySlotOnTheKeyIsUpdatedAndOtherKeysChangeNothing) {
    SetKeyBinding(Select, Latch, kSpace);  // Fire (held) and Select (latch) share the space bar
    Host().QueueKey(kSpace, true);
    PollKeyboard();
    EXPECT_EQ(Slot(Fire).state, 1);
    EXPECT_EQ(Slot(Select).state, 1);
    Host().QueueKey(kSpace, false);
    PollKeyboard();
    // On the release the held slot drops while the latch slot keeps its flag.
    EXPECT_EQ(Slot(Fire).state, 0);
    EXPECT_EQ(Slot(Select).state, 1);

    Host().QueueKey(kUp, true);
    Host().QueueKey(kP, true);
    PollKeyboard();
    // Up is now held and Pause is toggled on, so the unchanged flags checked below include
    // non-zero ones.
    const std::vector<int> before = States();
    Host().QueueKeyTap(kA);       // bound to nothing
    Host().QueueKey(0x9D, true);  // right Ctrl, bound to nothing
    Host().QueueKey(kUp, true);   // a repeated down of a held key changes nothing either
    PollKeyboard();
    EXPECT_EQ(States(), before);
}

// Modes 3 and -1 are neither Toggle, Held nor Latch. Neither a down, nor an up followed by a down,
// sets their flags.
TEST_F(KeyBindingsTest, ASlotWithAnUnknownModeIgnoresItsKey) {
    SetKeyBinding(Screenshot, 3, kA);
    SetKeyBinding(NextTrack, -1, kA);
    Host().QueueKey(kA, true);
    PollKeyboard();
    Host().QueueKey(kA, false);
    Host().QueueKey(kA, true);
    PollKeyboard();
    EXPECT_EQ(Slot(Screenshot).state, 0);
    EXPECT_EQ(Slot(NextTrack).state, 0);
}

TEST_F(KeyBindingsTest, SetKeyBindingAndClearKeyStates) {
    Host().QueueKey(kSpace, true);
    Host().QueueKey(kEscape, true);
    PollKeyboard();
    ASSERT_EQ(Slot(Fire).state, 1);
    SetKeyBinding(Fire, Latch, kA);
    EXPECT_EQ(Slot(Fire).state, 0) << "binding a slot clears its flag";
    EXPECT_EQ(Slot(Fire).scanCode, kA);
    EXPECT_EQ(Slot(Fire).mode, Latch);
    EXPECT_EQ(Slot(Menu).state, 1) << "other slots keep their flags";

    ClearKeyStates(GetKeyBindings());
    EXPECT_EQ(States(), std::vector<int>(kKeyBindingCount, 0));
    EXPECT_EQ(Slot(Menu).scanCode, kEscape) << "bindings stay";
    EXPECT_EQ(Slot(Menu).mode, Latch);

    // A slot number outside the table is refused instead of writing past its end.
    const KeyBinding saved = Slot(Select);
    SetKeyBinding(kKeyBindingCount, Held, kA);
    SetKeyBinding(-1, Held, kA);
    // Select's binding, saved before both calls, must come out unchanged.
    EXPECT_EQ(Slot(Select).scanCode, saved.scanCode);
}

// Lost input and other failures make the poll read again, so the queued space-bar down still
// reaches Fire. An overflow drops the whole batch, so Fire stays 0. The release poll afterwards
// must leave Fire at 0 in every case.
TEST_F(KeyBindingsTest, AFailedReadIsRepeatedAndItsEventsDropped) {
    struct Case {
        const char* name;
        HRESULT code;
        int times;
        int fireAfterPoll;
    };
    const Case cases[] = {
        {"lost input is re-acquired and read again", DIERR_INPUTLOST, 1, 1},
        {"lost input twice in a row", DIERR_INPUTLOST, 2, 1},
        {"other failures are read again", DIERR_GENERIC, 3, 1},
        {"an overflowed batch is dropped", DI_BUFFEROVERFLOW, 1, 0},
    };
    for (const Case& c : cases) {
        ClearKeyStates(GetKeyBindings());
        Host().QueueKey(kSpace, true);
        // The buffered read fails this many times in a row before it succeeds.
        platform::InjectFault("IDirectInputDevice::GetDeviceData", c.times, c.code);
        PollKeyboard();
        EXPECT_EQ(Slot(Fire).state, c.fireAfterPoll) << c.name;
        Host().QueueKey(kSpace, false);
        PollKeyboard();
        EXPECT_EQ(Slot(Fire).state, 0) << c.name;
    }
}

TEST_F(KeyBindingsTest, MoreThanSixteenEventsBetweenPollsAreDroppedTogether) {
    Host().QueueKey(kSpace, true);
    // One down, 16 events from the 8 taps and one more make 18 events, more than the device buffer
    // holds. The whole batch is dropped, so neither Fire nor Menu rises.
    for (int i = 0; i < 8; ++i) Host().QueueKeyTap(kA);
    Host().QueueKey(kEscape, true);  // the 18th event, beyond the device buffer
    PollKeyboard();
    EXPECT_EQ(Slot(Fire).state, 0);
    EXPECT_EQ(Slot(Menu).state, 0);

    // The next poll reads normally again.
    Host().QueueKey(kEscape, false);
    // The latch ignores the up that comes first, and the down after it raises Menu.
    Host().QueueKey(kEscape, true);
    PollKeyboard();
    EXPECT_EQ(Slot(Menu).state, 1);
}

TEST_F(KeyBindingsTest, ADeviceThatCannotBeReacquiredDoesNotHoldUpThePoll) {
    Host().QueueKey(kSpace, true);
    platform::InjectFault("IDirectInputDevice::GetDeviceData", 1, DIERR_INPUTLOST);
    // Acquire fails far more often than a poll would retry, so the poll must stop re-acquiring and
    // return by itself.
    platform::InjectFault("IDirectInputDevice::Acquire", 1000000, DIERR_GENERIC);
    PollKeyboard();  // returns although every re-acquisition fails
    EXPECT_EQ(Slot(Fire).state, 0);
    EXPECT_TRUE(Host().messageBoxes.empty());

    // Once the device can be acquired again, a later poll picks the key up.
    platform::ClearFaults();
    // The space-bar down queued before the failed poll was not lost, and this poll reads it.
    PollKeyboard();
    EXPECT_EQ(Slot(Fire).state, 1);
}

TEST_F(KeyBindingsTest, GetKeyGivesTheLowestKeyDownAndLeavesTheEventsToThePoll) {
    // GetKey gives 0 when no key is down.
    EXPECT_EQ(GetKey(), 0u);
    Host().QueueKey(kUp, true);
    Host().QueueKey(kSpace, true);
    Host().QueueKey(kA, true);
    // A's code is lower than both the space bar (57) and the up arrow (200), so A wins; once A is
    // released, the space bar is lowest.
    EXPECT_EQ(GetKey(), kA);
    Host().QueueKey(kA, false);
    EXPECT_EQ(GetKey(), kSpace);

    // GetKey reads the immediate device state and not the buffered events, so this poll still gets
    // every down queued above.
    PollKeyboard();
    EXPECT_EQ(Slot(Fire).state, 1) << "keys seen by GetKey still reach the next poll";
    EXPECT_EQ(Slot(Up).state, 1);
}

TEST_F(KeyBindingsTest, WaitKeysReleasedReturnsOnceTheLastKeyIsUp) {
    Host().QueueKey(kSpace, true);
    Host().QueueKey(kA, true);
    int reads = 0;
    // The hook runs on every device read: the space bar goes up on the 3rd read and A on the 6th.
    // WaitKeysReleased must keep reading until no key is down and then stop, which makes six reads
    // in all.
    Host().onKeyRead = [&reads](host::TestHost& h) {
        ++reads;
        if (reads == 3) h.QueueKey(kSpace, false);
        if (reads == 6) h.QueueKey(kA, false);
    };
    WaitKeysReleased();
    EXPECT_EQ(reads, 6);
    EXPECT_EQ(GetKey(), 0u);
}

TEST_F(KeyBindingsTest, ShutdownIsHarmlessTwiceAndLeavesReadsInert) {
    // The second shutdown must do nothing. After it, the poll and both immediate reads return
    // without changing any flag, and WaitKeysReleased returns even though the space bar is down.
    ShutdownKeyboard();
    ShutdownKeyboard();
    Host().QueueKey(kSpace, true);
    PollKeyboard();
    EXPECT_EQ(Slot(Fire).state, 0);
    EXPECT_EQ(GetKey(), 0u);
    WaitKeysReleased();
    // Setting up again reinstalls the default bindings.
    InitKeyboard();
    EXPECT_EQ(Slot(Fire).scanCode, kSpace);
}

TEST_F(KeyBindingsTest, APositiveResultEndsTheSetUpSilentlyWithoutBindings) {
    const char* steps[] = {"IDirectInputDevice::SetCooperativeLevel",
                           "IDirectInputDevice::SetDataFormat", "IDirectInputDevice::SetProperty",
                           "IDirectInputDevice::Acquire"};
    for (const char* step : steps) {
        ShutdownKeyboard();
        // Every slot gets marker mode 7 and code 0x99, so installing the defaults would show.
        for (int slot = 0; slot < kKeyBindingCount; ++slot) SetKeyBinding(slot, 7, 0x99);
        // A positive success code at this step ends the set-up without a message, so the steps
        // after it, including installing the defaults, never run.
        platform::InjectFault(step, 1, DI_POLLEDDEVICE);
        InitKeyboard();
        EXPECT_TRUE(Host().messageBoxes.empty()) << step;
        EXPECT_EQ(Slot(Fire).scanCode, 0x99u)
            << step << ": the default bindings were not installed";
        EXPECT_EQ(Slot(Fire).mode, 7) << step;
        Host().QueueKey(kSpace, true);
        PollKeyboard();  // a device left unacquired must not hang the poll
        EXPECT_TRUE(Host().messageBoxes.empty()) << step;
    }
}

// The fatal paths end with the caller's text as the message and the explanation as caption;
// the message box writes "caption: text" on stderr.
std::string FatalMessage(HRESULT code, const std::string& text) {
    // EXPECT_EXIT matches stderr against a regular expression, so every regex special character in
    // the expected line is escaped; for example, GetKey() becomes GetKey\(\).
    std::string pattern;
    for (char ch : std::string(DirectInputErrorText(code)) + ": " + text) {
        if (std::string("\\^$.|?*+()[]{}").find(ch) != std::string::npos) pattern += '\\';
        pattern += ch;
    }
    return pattern;
}

using KeyBindingsDeathTest = KeyBindingsTest;

TEST_F(KeyBindingsDeathTest, SetUpFailuresEndTheProgram) {
    struct Case {
        const char* operation;
        HRESULT code;
        const char* text;
    };
    // Creating the object and creating the device each carry their own text, and every later step
    // reports an initialization failure.
    const Case cases[] = {
        {"DirectInputCreateA", DIERR_OLDDIRECTINPUTVERSION, "DInput Object Failure"},
        {"IDirectInput::CreateDevice", DIERR_DEVICENOTREG, "DInput Initialization Failure"},
        {"IDirectInputDevice::SetCooperativeLevel", DIERR_INVALIDPARAM,
         "DInput Initialization Failure"},
        {"IDirectInputDevice::SetDataFormat", DIERR_ACQUIRED, "DInput Initialization Failure"},
        {"IDirectInputDevice::SetProperty", DIERR_UNSUPPORTED, "DInput Initialization Failure"},
        {"IDirectInputDevice::Acquire", DIERR_GENERIC, "DInput Initialization Failure"},
    };
    for (const Case& c : cases) {
        // SetUp has already run InitKeyboard, so the keyboard is shut down and earlier faults are
        // cleared before the set-up runs again in full.
        ShutdownKeyboard();
        platform::ClearFaults();
        platform::InjectFault(c.operation, 1, c.code);
        EXPECT_EXIT(InitKeyboard(), ::testing::ExitedWithCode(1), FatalMessage(c.code, c.text))
            << c.operation;
    }
}

TEST_F(KeyBindingsDeathTest, AFailedImmediateReadEndsTheProgram) {
    // A single failure of the immediate read is enough, with no retry.
    platform::InjectFault("IDirectInputDevice::GetDeviceState", 1, DIERR_INPUTLOST);
    EXPECT_EXIT(GetKey(), ::testing::ExitedWithCode(1),
                FatalMessage(DIERR_INPUTLOST, "GetKey() failed"));
    platform::ClearFaults();
    Host().QueueKey(kSpace, true);
    // The hook arms the failure from inside the read loop, so WaitKeysReleased hits it while the
    // space bar is still down.
    Host().onKeyRead = [](host::TestHost&) {
        platform::InjectFault("IDirectInputDevice::GetDeviceState", 1, DIERR_NOTACQUIRED);
    };
    EXPECT_EXIT(WaitKeysReleased(), ::testing::ExitedWithCode(1),
                FatalMessage(DIERR_NOTACQUIRED, "GetKey() failed"));
    // Even a success code with information is a failure for the immediate read.
    platform::ClearFaults();
    // The hook is removed so it does not arm the failure again during the next read.
    Host().onKeyRead = nullptr;
    platform::InjectFault("IDirectInputDevice::GetDeviceState", 1, DI_POLLEDDEVICE);
    EXPECT_EXIT(GetKey(), ::testing::ExitedWithCode(1),
                FatalMessage(DI_POLLEDDEVICE, "GetKey() failed"));
}

}  // namespace
