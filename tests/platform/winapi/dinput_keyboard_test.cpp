// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The keyboard device beneath the key bindings: set-up, the buffered read with its overflow,
// lost acquisition, and the immediate key state, over the scripted host's key events.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/engine/screen_refresh.h"
#include "platform/winapi/dinput.h"
#include "support/test_host_fixture.h"
#include "util/scan_codes.h"

namespace {

using namespace scan;

// Every test starts with a keyboard device that is set up but not acquired. It runs non-exclusive
// in the background, uses the keyboard data format and buffers 16 events. The set-up must come
// before Acquire, since the format and buffer size are refused while the device is acquired.
class KeyboardDeviceTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        ASSERT_EQ(DirectInputCreateA(nullptr, DIRECTINPUT_VERSION, &input, nullptr), DI_OK);
        ASSERT_EQ(input->CreateDevice(GUID_SysKeyboard, &device, nullptr), DI_OK);
        ASSERT_EQ(device->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND),
                  DI_OK);
        ASSERT_EQ(device->SetDataFormat(&c_dfDIKeyboard), DI_OK);
        ASSERT_EQ(SetBufferSize(16), DI_OK);
    }
    void TearDown() override {
        if (device != nullptr) device->Release();
        if (input != nullptr) input->Release();
        HostTest::TearDown();
    }

    HRESULT SetBufferSize(DWORD size) {
        // The header gives the property's size, the header's size, object 0 and DIPH_DEVICE, so
        // the buffer size applies to the whole device.
        DIPROPDWORD property{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, size};
        return device->SetProperty(DIPROP_BUFFERSIZE, &property.diph);
    }

    // One read of up to `wanted` events; the records delivered land in `events`.
    HRESULT Read(std::vector<DIDEVICEOBJECTDATA>& events, DWORD wanted = 16) {
        // Records are prefilled with 0xEEEE, so a record the device did not write stands out.
        // count goes in as the room available and comes back as the number delivered.
        events.assign(wanted, DIDEVICEOBJECTDATA{0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE});
        DWORD count = wanted;
        const HRESULT result =
            device->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), events.data(), &count, 0);
        // The device must never claim more records than there was room for.
        EXPECT_LE(count, wanted);
        events.resize(count);
        return result;
    }

    std::array<BYTE, 256> State() {
        std::array<BYTE, 256> keys{};
        // One byte per scan code. The event test shows 0x80 for a press and 0 for a release.
        EXPECT_EQ(device->GetDeviceState(256, keys.data()), DI_OK);
        return keys;
    }

    IDirectInput* input = nullptr;
    IDirectInputDevice* device = nullptr;
};

TEST_F(KeyboardDeviceTest, DeliversEventsOldestFirstWithCodeDataTimeAndSequence) {
    ASSERT_EQ(device->Acquire(), DI_OK);
    // The clock starts at 1000 and advances by 7 and then 5, so the stamps are 1000, 1007 and
    // 1012.
    Host().SetTime(1000);
    Host().QueueKey(kSpace, true);
    Host().Advance(7);
    Host().QueueKey(kUp, true);
    Host().Advance(5);
    Host().QueueKey(kSpace, false);

    std::vector<DIDEVICEOBJECTDATA> events;
    ASSERT_EQ(Read(events), DI_OK);
    ASSERT_EQ(events.size(), 3u);
    const DWORD expected[3][3] = {{kSpace, 0x80, 1000}, {kUp, 0x80, 1007}, {kSpace, 0, 1012}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i].dwOfs, expected[i][0]) << i;
        EXPECT_EQ(events[i].dwData, expected[i][1]) << i;
        EXPECT_EQ(events[i].dwTimeStamp, expected[i][2]) << i;
    }
    // Sequence numbers rise strictly in delivery order.
    EXPECT_LT(events[0].dwSequence, events[1].dwSequence);
    EXPECT_LT(events[1].dwSequence, events[2].dwSequence);

    ASSERT_EQ(Read(events), DI_OK);
    EXPECT_TRUE(events.empty()) << "events are consumed by the read";
}

TEST_F(KeyboardDeviceTest, ReadsNoMoreThanAskedAndKeepsTheRestForTheNextRead) {
    ASSERT_EQ(device->Acquire(), DI_OK);
    // Six presses with scan codes 2 to 7.
    for (std::uint8_t code = 2; code <= 7; ++code) Host().QueueKey(code, true);

    std::vector<DIDEVICEOBJECTDATA> events;
    // A read with room for 4 takes codes 2 to 5. The next read gets the remaining 6 and 7.
    ASSERT_EQ(Read(events, 4), DI_OK);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].dwOfs, 2u);
    EXPECT_EQ(events[3].dwOfs, 5u);
    ASSERT_EQ(Read(events), DI_OK);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].dwOfs, 6u);
    EXPECT_EQ(events[1].dwOfs, 7u);
}

TEST_F(KeyboardDeviceTest, MoreEventsThanTheBufferHoldsReportOverflowAndLoseTheNewest) {
    ASSERT_EQ(device->Acquire(), DI_OK);
    struct Case {
        int queued;
        HRESULT result;
    };
    // 16 events fill the buffer exactly and read as DI_OK. 17 or 40 events overflow it. In every
    // case the 16 oldest (codes 1 to 16) are delivered and the rest are dropped.
    for (const Case c :
         {Case{16, DI_OK}, Case{17, DI_BUFFEROVERFLOW}, Case{40, DI_BUFFEROVERFLOW}}) {
        for (int i = 0; i < c.queued; ++i)
            Host().QueueKey(static_cast<std::uint8_t>(1 + i), i % 2 == 0);
        std::vector<DIDEVICEOBJECTDATA> events;
        EXPECT_EQ(Read(events), c.result) << c.queued << " events";
        ASSERT_EQ(events.size(), 16u) << c.queued << " events";
        EXPECT_EQ(events.front().dwOfs, 1u);
        EXPECT_EQ(events.back().dwOfs, 16u);
        // The overflow is reported once. The next read is DI_OK and empty.
        EXPECT_EQ(Read(events), DI_OK) << "the overflow is reported once";
        EXPECT_TRUE(events.empty()) << "events beyond the buffer are lost";
    }
}

TEST_F(KeyboardDeviceTest, KeyStateFollowsEveryEventEvenWhenTheBufferOverflows) {
    ASSERT_EQ(device->Acquire(), DI_OK);
    // 20 taps make 40 events, and the three below bring the total to 43, well past the 16-event
    // buffer. Even so, the key state must come out as A up, Space down and Up up.
    for (int i = 0; i < 20; ++i) Host().QueueKeyTap(kA);
    Host().QueueKey(kSpace, true);
    Host().QueueKey(kUp, true);
    Host().QueueKey(kUp, false);

    const auto keys = State();
    for (int code = 0; code < 256; ++code) {
        EXPECT_EQ(keys[code], code == kSpace ? 0x80 : 0) << "scan code " << code;
    }
    // The state read took the events into the buffer too: they are not lost to the next read.
    std::vector<DIDEVICEOBJECTDATA> events;
    // The buffer overflowed while the state read pulled the events in, so the next read reports
    // it.
    EXPECT_EQ(Read(events), DI_BUFFEROVERFLOW);
}

TEST_F(KeyboardDeviceTest, ReadsOfAnUnacquiredDeviceFailAndLeaveTheHostEventsWaiting) {
    Host().QueueKey(kSpace, true);
    std::vector<DIDEVICEOBJECTDATA> events;
    // Both reads are refused before Acquire, and the queued key stays with the host.
    EXPECT_EQ(Read(events), DIERR_NOTACQUIRED);
    BYTE keys[256];
    EXPECT_EQ(device->GetDeviceState(256, keys), DIERR_NOTACQUIRED);

    ASSERT_EQ(device->Acquire(), DI_OK);
    // A second Acquire reports that it changed nothing, and the same goes for a second Unacquire
    // below.
    EXPECT_EQ(device->Acquire(), DI_NOEFFECT);
    ASSERT_EQ(Read(events), DI_OK);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].dwOfs, kSpace);

    ASSERT_EQ(device->Unacquire(), DI_OK);
    EXPECT_EQ(device->Unacquire(), DI_NOEFFECT);
    EXPECT_EQ(Read(events), DIERR_NOTACQUIRED);
}

TEST_F(KeyboardDeviceTest, LostInputStaysLostUntilReacquiredAndDropsTheBufferedEvents) {
    ASSERT_EQ(device->Acquire(), DI_OK);
    Host().QueueKey(kA, true);
    ASSERT_EQ(State()[kA], 0x80);  // the event now sits in the device buffer

    // One injected failure is enough to make the device lost.
    platform::InjectFault("IDirectInputDevice::GetDeviceData", 1, DIERR_INPUTLOST);
    std::vector<DIDEVICEOBJECTDATA> events;
    EXPECT_EQ(Read(events), DIERR_INPUTLOST);
    EXPECT_TRUE(events.empty());
    Host().QueueKey(kSpace, true);
    EXPECT_EQ(Read(events), DIERR_INPUTLOST) << "the loss lasts until the next Acquire";
    BYTE keys[256];
    EXPECT_EQ(device->GetDeviceState(256, keys), DIERR_INPUTLOST);

    // Acquire ends the loss. The A press buffered before the loss is gone, and only the Space
    // press queued afterwards is delivered.
    ASSERT_EQ(device->Acquire(), DI_OK);
    ASSERT_EQ(Read(events), DI_OK);
    ASSERT_EQ(events.size(), 1u) << "the event buffered before the loss is gone";
    EXPECT_EQ(events[0].dwOfs, kSpace);
}

// A success code injected in place of the real result is returned, and the events are still
// delivered with it.
TEST_F(KeyboardDeviceTest, AnInjectedSuccessCodeStillDeliversTheEvents) {
    ASSERT_EQ(device->Acquire(), DI_OK);
    Host().QueueKey(kSpace, true);
    platform::InjectFault("IDirectInputDevice::GetDeviceData", 1, DI_BUFFEROVERFLOW);
    std::vector<DIDEVICEOBJECTDATA> events;
    EXPECT_EQ(Read(events), DI_BUFFEROVERFLOW);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].dwOfs, kSpace);
}

TEST_F(KeyboardDeviceTest, EveryOperationAnswersAnInjectedFailure) {
    struct Case {
        const char* operation;
        HRESULT (*call)(IDirectInputDevice*);
    };
    // static, because the cases are captureless lambdas turned into function pointers. Those
    // lambdas cannot capture a local, but they can use a static.
    static DIPROPDWORD property{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, 16};
    const Case cases[] = {
        {"IDirectInputDevice::SetCooperativeLevel",
         [](IDirectInputDevice* d) {
             return d->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
         }},
        {"IDirectInputDevice::SetDataFormat",
         [](IDirectInputDevice* d) { return d->SetDataFormat(&c_dfDIKeyboard); }},
        {"IDirectInputDevice::SetProperty",
         [](IDirectInputDevice* d) { return d->SetProperty(DIPROP_BUFFERSIZE, &property.diph); }},
        {"IDirectInputDevice::Acquire", [](IDirectInputDevice* d) { return d->Acquire(); }},
        {"IDirectInputDevice::Unacquire", [](IDirectInputDevice* d) { return d->Unacquire(); }},
        {"IDirectInputDevice::GetDeviceData",
         [](IDirectInputDevice* d) {
             DIDEVICEOBJECTDATA data[16];
             DWORD count = 16;
             return d->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), data, &count, 0);
         }},
        {"IDirectInputDevice::GetDeviceState",
         [](IDirectInputDevice* d) {
             BYTE keys[256];
             return d->GetDeviceState(256, keys);
         }},
    };
    for (const Case& c : cases) {
        // Each operation answers DIERR_GENERIC exactly once.
        platform::InjectFault(c.operation, 1, DIERR_GENERIC);
        EXPECT_EQ(c.call(device), DIERR_GENERIC) << c.operation;
        // Acquire the device between cases so the reads reach their fault check.
        device->Acquire();
    }

    // A failed CreateDevice leaves its out pointer null, and so does a failed DirectInputCreateA
    // below.
    platform::InjectFault("IDirectInput::CreateDevice", 1, DIERR_OUTOFMEMORY);
    IDirectInputDevice* second = nullptr;
    EXPECT_EQ(input->CreateDevice(GUID_SysKeyboard, &second, nullptr), DIERR_OUTOFMEMORY);
    EXPECT_EQ(second, nullptr);

    platform::InjectFault("DirectInputCreateA", 1, DIERR_OLDDIRECTINPUTVERSION);
    IDirectInput* another = nullptr;
    EXPECT_EQ(DirectInputCreateA(nullptr, DIRECTINPUT_VERSION, &another, nullptr),
              DIERR_OLDDIRECTINPUTVERSION);
    EXPECT_EQ(another, nullptr);
}

TEST_F(KeyboardDeviceTest, RefusesWrongSetUp) {
    // GUID_SysKeyboard with its first field changed names no registered device.
    GUID mouse = GUID_SysKeyboard;
    mouse.data1 += 1;
    IDirectInputDevice* other = nullptr;
    EXPECT_EQ(input->CreateDevice(mouse, &other, nullptr), DIERR_DEVICENOTREG);
    EXPECT_EQ(other, nullptr);
    IDirectInput* newer = nullptr;
    // Version 0x0500 is refused with DIERR_OLDDIRECTINPUTVERSION.
    EXPECT_EQ(DirectInputCreateA(nullptr, 0x0500, &newer, nullptr), DIERR_OLDDIRECTINPUTVERSION);
    EXPECT_EQ(newer, nullptr);

    // Each of these is refused as an invalid parameter: NONEXCLUSIVE without a background or
    // foreground flag, a null data format, a buffer size for one key instead of the device, and a
    // header whose size field is 12.
    EXPECT_EQ(device->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE), DIERR_INVALIDPARAM);
    EXPECT_EQ(device->SetDataFormat(nullptr), DIERR_INVALIDPARAM);
    DIPROPDWORD perKey{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), kSpace, 1}, 16};
    EXPECT_EQ(device->SetProperty(DIPROP_BUFFERSIZE, &perKey.diph), DIERR_INVALIDPARAM);
    DIPROPDWORD shortHeader{{sizeof(DIPROPDWORD), 12, 0, DIPH_DEVICE}, 16};
    EXPECT_EQ(device->SetProperty(DIPROP_BUFFERSIZE, &shortHeader.diph), DIERR_INVALIDPARAM);

    ASSERT_EQ(device->Acquire(), DI_OK);
    // Once the device is acquired, the data format and buffer size can no longer be changed.
    EXPECT_EQ(device->SetDataFormat(&c_dfDIKeyboard), DIERR_ACQUIRED);
    EXPECT_EQ(SetBufferSize(4), DIERR_ACQUIRED);
    DWORD count = 16;
    DIDEVICEOBJECTDATA data[16];
    // A record size of 12 and a state size of 128 are both refused.
    EXPECT_EQ(device->GetDeviceData(12, data, &count, 0), DIERR_INVALIDPARAM);
    BYTE keys[256];
    EXPECT_EQ(device->GetDeviceState(128, keys), DIERR_INVALIDPARAM);
}

TEST_F(KeyboardDeviceTest, AnUnbufferedDeviceRefusesBufferedReads) {
    // A buffer size of 0 leaves the device without a buffer, so buffered reads are refused.
    ASSERT_EQ(SetBufferSize(0), DI_OK);
    ASSERT_EQ(device->Acquire(), DI_OK);
    std::vector<DIDEVICEOBJECTDATA> events;
    EXPECT_EQ(Read(events), DIERR_NOTBUFFERED);
}

// A counter at namespace scope, so the refresh callback needs no capture.
int refreshes = 0;

TEST_F(KeyboardDeviceTest, ShowsPendingScreenDrawingBeforeEveryRead) {
    refreshes = 0;
    // The screen is refreshed before each read, whether buffered or state, and even before one
    // that fails. The callback is cleared at the end so later tests do not call it.
    platform::SetScreenRefresh([] { ++refreshes; });
    ASSERT_EQ(device->Acquire(), DI_OK);
    std::vector<DIDEVICEOBJECTDATA> events;
    Read(events);
    EXPECT_EQ(refreshes, 1);
    State();
    EXPECT_EQ(refreshes, 2);
    platform::InjectFault("IDirectInputDevice::GetDeviceData", 1, DIERR_INPUTLOST);
    Read(events);
    EXPECT_EQ(refreshes, 3) << "even a failing read shows the screen first";
    platform::SetScreenRefresh(nullptr);
}

}  // namespace
