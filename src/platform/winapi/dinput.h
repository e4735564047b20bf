// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The keyboard input interface the game reads: an input object that makes the system keyboard
// device, the device's set-up (cooperative level, 256-byte keyboard data format, buffer size),
// acquisition, the buffered event read and the immediate 256-byte key state.
//
// The keyboard behind it is the host's: key events (already in the keyboard's scan-code
// numbering) are taken from the host whenever an acquired device is read, so the event buffer
// and the key state both follow the same events in the same order. While the device is not
// acquired its reads fail and the events wait at the host.
//
// Every operation asks the fault-injection table first, under the names
// "DirectInputCreateA", "IDirectInput::CreateDevice" and "IDirectInputDevice::<operation>".
// An injected failure code (negative) is answered instead of doing the work. An injected
// success code with information (positive, such as DI_BUFFEROVERFLOW) lets the call do its work
// and is answered in place of DI_OK. An injected DIERR_INPUTLOST on a read also loses the
// acquisition, as a real loss would: reads answer DIERR_INPUTLOST until the next Acquire.
#pragma once

#include <cstdint>

#include "platform/winapi/win_types.h"
#include "platform/winapi/window.h"

// The system keyboard, the only device this input layer provides.
inline constexpr GUID GUID_SysKeyboard = {
    0x6F1D2B61, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

// The interface version the game is written against.
inline constexpr DWORD DIRECTINPUT_VERSION = 0x0300;

// Result codes, by their published values.
inline constexpr HRESULT DI_OK = 0;
inline constexpr HRESULT DI_NOEFFECT = 1;  // already in the requested state
inline constexpr HRESULT DI_BUFFEROVERFLOW = 1;
inline constexpr HRESULT DI_POLLEDDEVICE = 2;
inline constexpr HRESULT DI_DOWNLOADSKIPPED = 3;
inline constexpr HRESULT DI_EFFECTRESTARTED = 4;
inline constexpr HRESULT DI_TRUNCATED = 8;
inline constexpr HRESULT DI_TRUNCATEDANDRESTARTED = 12;
inline constexpr HRESULT DIERR_PENDING = ResultCode(0x8000000A);
inline constexpr HRESULT DIERR_UNSUPPORTED = ResultCode(0x80004001);
inline constexpr HRESULT DIERR_NOINTERFACE = ResultCode(0x80004002);
inline constexpr HRESULT DIERR_GENERIC = ResultCode(0x80004005);
inline constexpr HRESULT DIERR_NOAGGREGATION = ResultCode(0x80040110);
inline constexpr HRESULT DIERR_DEVICENOTREG = ResultCode(0x80040154);
inline constexpr HRESULT DIERR_DEVICEFULL = ResultCode(0x80040201);
inline constexpr HRESULT DIERR_MOREDATA = ResultCode(0x80040202);
inline constexpr HRESULT DIERR_NOTDOWNLOADED = ResultCode(0x80040203);
inline constexpr HRESULT DIERR_HASEFFECTS = ResultCode(0x80040204);
inline constexpr HRESULT DIERR_NOTEXCLUSIVEACQUIRED = ResultCode(0x80040205);
inline constexpr HRESULT DIERR_INCOMPLETEEFFECT = ResultCode(0x80040206);
inline constexpr HRESULT DIERR_NOTBUFFERED = ResultCode(0x80040207);
inline constexpr HRESULT DIERR_EFFECTPLAYING = ResultCode(0x80040208);
inline constexpr HRESULT DIERR_OBJECTNOTFOUND = ResultCode(0x80070002);
inline constexpr HRESULT DIERR_HANDLEEXISTS = ResultCode(0x80070005);
inline constexpr HRESULT DIERR_NOTACQUIRED = ResultCode(0x8007000C);
inline constexpr HRESULT DIERR_OUTOFMEMORY = ResultCode(0x8007000E);
inline constexpr HRESULT DIERR_NOTINITIALIZED = ResultCode(0x80070015);
inline constexpr HRESULT DIERR_INPUTLOST = ResultCode(0x8007001E);
inline constexpr HRESULT DIERR_INVALIDPARAM = ResultCode(0x80070057);
inline constexpr HRESULT DIERR_BADDRIVERVER = ResultCode(0x80070077);
inline constexpr HRESULT DIERR_ACQUIRED = ResultCode(0x800700AA);
inline constexpr HRESULT DIERR_OLDDIRECTINPUTVERSION = ResultCode(0x8007047E);
inline constexpr HRESULT DIERR_BETADIRECTINPUTVERSION = ResultCode(0x80070481);
inline constexpr HRESULT DIERR_ALREADYINITIALIZED = ResultCode(0x800704DF);

// Cooperative levels.
inline constexpr DWORD DISCL_EXCLUSIVE = 0x01;
inline constexpr DWORD DISCL_NONEXCLUSIVE = 0x02;
inline constexpr DWORD DISCL_FOREGROUND = 0x04;
inline constexpr DWORD DISCL_BACKGROUND = 0x08;

// A data format: how device data maps onto the caller's state array. Only the standard
// keyboard format exists here: 256 state bytes indexed by scan code.
struct DIDATAFORMAT {
    DWORD dwSize;
    DWORD dwObjSize;
    DWORD dwFlags;
    DWORD dwDataSize;
    DWORD dwNumObjs;
};
extern const DIDATAFORMAT c_dfDIKeyboard;

// Device properties. The header says which object of the device a property is for.
using DIPROPERTY = std::uintptr_t;
inline constexpr DIPROPERTY DIPROP_BUFFERSIZE = 1;
inline constexpr DWORD DIPH_DEVICE = 0;

struct DIPROPHEADER {
    DWORD dwSize;
    DWORD dwHeaderSize;
    DWORD dwObj;
    DWORD dwHow;
};

struct DIPROPDWORD {
    DIPROPHEADER diph;
    DWORD dwData;
};

// One buffered event. For the keyboard format the offset is the key's scan code and bit 7 of
// the data is set for a key going down.
struct DIDEVICEOBJECTDATA {
    DWORD dwOfs;
    DWORD dwData;
    DWORD dwTimeStamp;
    DWORD dwSequence;
};

class IDirectInputDevice {
  public:
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
    virtual HRESULT SetDataFormat(const DIDATAFORMAT* format) = 0;
    virtual HRESULT SetProperty(DIPROPERTY property, const DIPROPHEADER* header) = 0;
    // DI_NOEFFECT when already acquired (or, for Unacquire, not acquired).
    virtual HRESULT Acquire() = 0;
    virtual HRESULT Unacquire() = 0;
    // Moves up to *count buffered events, oldest first, into `data` (records of
    // `objectDataSize` bytes) and sets *count to how many were moved. DI_BUFFEROVERFLOW when
    // more events arrived since the last read than the buffer holds (the newest were lost).
    // With `data` null, the events are discarded instead.
    virtual HRESULT GetDeviceData(DWORD objectDataSize, DIDEVICEOBJECTDATA* data, DWORD* count,
                                  DWORD flags) = 0;
    // Copies the current key state: one byte per scan code, 0x80 while the key is down.
    virtual HRESULT GetDeviceState(DWORD size, void* state) = 0;
    // Returns the remaining references; the device is gone at 0.
    virtual ULONG Release() = 0;

  protected:
    virtual ~IDirectInputDevice() = default;
};

class IDirectInput {
  public:
    virtual HRESULT CreateDevice(const GUID& device, IDirectInputDevice** created, void* outer) = 0;
    virtual ULONG Release() = 0;

  protected:
    virtual ~IDirectInput() = default;
};

HRESULT DirectInputCreateA(HINSTANCE instance, DWORD version, IDirectInput** created, void* outer);

namespace platform {

// Gamepad buttons follow the actions, not the keys: a pad control that stands in for
// `padKey` (the default key of an action) sends `playerKey`, the key the player bound to that
// action, from now on. Every pad key sends itself until it is moved.
void SetPadKey(std::uint8_t padKey, std::uint8_t playerKey);

}  // namespace platform
