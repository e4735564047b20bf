// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/winapi/dinput_messages.h"

#include "platform/winapi/dinput.h"

namespace {

// One row of the lookup table: a result code and the sentence shown for it.
struct ResultText {
    HRESULT code;
    const char* text;
};

// Success codes and failure codes share this one table. Because the lookup is a linear scan, if
// two rows ever carried the same code only the earlier row's text could be returned. Row order
// otherwise has no effect.
constexpr ResultText kResultTexts[] = {
    {DI_BUFFEROVERFLOW,
     "The device buffer overflowed and some input was lost. This value is equal to the S_FALSE "
     "standard COM return value."},
    {DI_POLLEDDEVICE,
     "The device is polled, so its buffer and event notifications only see input that was "
     "polled for."},
    {DI_DOWNLOADSKIPPED, "The effect parameters were changed but not downloaded to the device."},
    {DI_EFFECTRESTARTED, "The effect was stopped and started again to take the new parameters."},
    {DI_TRUNCATED,
     "Some effect parameters were beyond what the device can do and were cut down to fit."},
    {DI_TRUNCATEDANDRESTARTED, "Equal to DI_EFFECTRESTARTED | DI_TRUNCATED."},
    {DIERR_PENDING, "The data transfer has not finished yet."},
    {DIERR_UNSUPPORTED,
     "The requested operation is not supported by the device or its driver. This value is equal "
     "to the E_NOTIMPL standard COM return value."},
    {DIERR_NOINTERFACE,
     "The object does not offer the requested interface. This value is equal to the "
     "E_NOINTERFACE standard COM return value."},
    {DIERR_GENERIC,
     "An undetermined error occurred inside the DirectInput subsystem. This value is equal to "
     "the E_FAIL standard COM return value."},
    {DIERR_NOAGGREGATION, "This object cannot be made part of an aggregate object."},
    {DIERR_DEVICENOTREG,
     "The requested device is not registered with DirectInput. This value is equal to the "
     "REGDB_E_CLASSNOTREG standard COM return value."},
    {DIERR_DEVICEFULL, "The device has no room left for another effect."},
    {DIERR_MOREDATA, "Not all the data fitted into the buffer given; more is waiting."},
    {DIERR_NOTDOWNLOADED, "The effect has not been downloaded to the device."},
    {DIERR_HASEFFECTS, "The device cannot be reset while effects are still attached to it."},
    {DIERR_NOTEXCLUSIVEACQUIRED,
     "The operation needs the device to be acquired in exclusive mode."},
    {DIERR_INCOMPLETEEFFECT,
     "The effect cannot be downloaded because some of its parameters are missing."},
    {DIERR_NOTBUFFERED,
     "The device is not buffered. Set the DIPROP_BUFFERSIZE property to enable buffering."},
    {DIERR_EFFECTPLAYING, "The effect parameters cannot be changed while the effect is playing."},
    {DIERR_OBJECTNOTFOUND, "The requested object does not exist on the device."},
    {DIERR_HANDLEEXISTS,
     "The device already has an event notification associated with it. This value is equal to "
     "the E_ACCESSDENIED standard COM return value."},
    {DIERR_NOTACQUIRED, "The operation cannot be performed unless the device is acquired."},
    {DIERR_OUTOFMEMORY,
     "There was not enough memory to finish the operation. This value is equal to the "
     "E_OUTOFMEMORY standard COM return value."},
    {DIERR_NOTINITIALIZED, "The object has not been initialized."},
    {DIERR_INPUTLOST, "Access to the input device has been lost. It must be reacquired."},
    {DIERR_INVALIDPARAM,
     "A parameter given to the operation was not valid. This value is equal to the "
     "E_INVALIDARG standard COM return value."},
    {DIERR_BADDRIVERVER, "The device driver does not work with this version of DirectInput."},
    {DIERR_ACQUIRED, "The operation cannot be performed while the device is acquired."},
    {DIERR_OLDDIRECTINPUTVERSION,
     "The program needs a newer version of DirectInput than the one installed."},
    {DIERR_BETADIRECTINPUTVERSION,
     "The program was written for an unsupported prerelease version of DirectInput."},
    {DIERR_ALREADYINITIALIZED, "This object is already initialized"},
};

// The text for any code that has no row, including codes that never came from the input interface.
// Because of this fallback the lookup never returns null.
constexpr const char* kUnknownResult = "An unknown error has occured.";

}  // namespace

// Scans the table front to back and returns the text of the first row whose code matches. Every
// returned pointer is a string literal with static storage, so the caller must not free it and may
// keep it for the life of the program.
const char* DirectInputErrorText(HRESULT code) {
    for (const ResultText& entry : kResultTexts) {
        // Exact match on the whole HRESULT. Facility and severity bits must agree, so a code that
        // differs only in its high bits is treated as unknown.
        if (entry.code == code) return entry.text;
    }
    // Reached for every code not in the table, success codes without a row included.
    return kUnknownResult;
}
