// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The keyboard interface's result codes: each named constant with its published value and the
// explanation the fatal message box shows for it.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/winapi/dinput.h"
#include "platform/winapi/dinput_messages.h"

namespace {

// Each row names a constant from the game's header, the number it must equal, and the exact text
// DirectInputErrorText must return for it, so one row checks both the constant's definition and
// the lookup.
struct ResultCase {
    HRESULT constant;     // as the game names it
    std::uint32_t value;  // the published value
    const char* text;     // the explanation
};

// Success codes come first, then failures, each group in ascending value. DI_TRUNCATEDANDRESTARTED
// is checked as 12, which is 4 | 8, the two flags its text names. The lookup must reproduce every
// text character for character, final punctuation included, because the comparison is exact.
const ResultCase kResults[] = {
    {DI_BUFFEROVERFLOW, 1,
     "The device buffer overflowed and some input was lost. This value is equal to the S_FALSE "
     "standard COM return value."},
    {DI_POLLEDDEVICE, 2,
     "The device is polled, so its buffer and event notifications only see input that was polled "
     "for."},
    {DI_DOWNLOADSKIPPED, 3, "The effect parameters were changed but not downloaded to the device."},
    {DI_EFFECTRESTARTED, 4, "The effect was stopped and started again to take the new parameters."},
    {DI_TRUNCATED, 8,
     "Some effect parameters were beyond what the device can do and were cut down to fit."},
    {DI_TRUNCATEDANDRESTARTED, 12, "Equal to DI_EFFECTRESTARTED | DI_TRUNCATED."},
    {DIERR_PENDING, 0x8000000A, "The data transfer has not finished yet."},
    {DIERR_UNSUPPORTED, 0x80004001,
     "The requested operation is not supported by the device or its driver. This value is equal to "
     "the E_NOTIMPL standard COM return value."},
    {DIERR_NOINTERFACE, 0x80004002,
     "The object does not offer the requested interface. This value is equal to the E_NOINTERFACE "
     "standard COM return value."},
    {DIERR_GENERIC, 0x80004005,
     "An undetermined error occurred inside the DirectInput subsystem. This value is equal to the "
     "E_FAIL standard COM return value."},
    {DIERR_NOAGGREGATION, 0x80040110, "This object cannot be made part of an aggregate object."},
    {DIERR_DEVICENOTREG, 0x80040154,
     "The requested device is not registered with DirectInput. This value is equal to the "
     "REGDB_E_CLASSNOTREG standard COM return value."},
    {DIERR_DEVICEFULL, 0x80040201, "The device has no room left for another effect."},
    {DIERR_MOREDATA, 0x80040202, "Not all the data fitted into the buffer given; more is waiting."},
    {DIERR_NOTDOWNLOADED, 0x80040203, "The effect has not been downloaded to the device."},
    {DIERR_HASEFFECTS, 0x80040204,
     "The device cannot be reset while effects are still attached to it."},
    {DIERR_NOTEXCLUSIVEACQUIRED, 0x80040205,
     "The operation needs the device to be acquired in exclusive mode."},
    {DIERR_INCOMPLETEEFFECT, 0x80040206,
     "The effect cannot be downloaded because some of its parameters are missing."},
    {DIERR_NOTBUFFERED, 0x80040207,
     "The device is not buffered. Set the DIPROP_BUFFERSIZE property to enable buffering."},
    {DIERR_EFFECTPLAYING, 0x80040208,
     "The effect parameters cannot be changed while the effect is playing."},
    {DIERR_OBJECTNOTFOUND, 0x80070002, "The requested object does not exist on the device."},
    {DIERR_HANDLEEXISTS, 0x80070005,
     "The device already has an event notification associated with it. This value is equal to the "
     "E_ACCESSDENIED standard COM return value."},
    {DIERR_NOTACQUIRED, 0x8007000C,
     "The operation cannot be performed unless the device is acquired."},
    {DIERR_OUTOFMEMORY, 0x8007000E,
     "There was not enough memory to finish the operation. This value is equal to the "
     "E_OUTOFMEMORY standard COM return value."},
    {DIERR_NOTINITIALIZED, 0x80070015, "The object has not been initialized."},
    {DIERR_INPUTLOST, 0x8007001E,
     "Access to the input device has been lost. It must be reacquired."},
    {DIERR_INVALIDPARAM, 0x80070057,
     "A parameter given to the operation was not valid. This value is equal to the E_INVALIDARG "
     "standard COM return value."},
    {DIERR_BADDRIVERVER, 0x80070077,
     "The device driver does not work with this version of DirectInput."},
    {DIERR_ACQUIRED, 0x800700AA, "The operation cannot be performed while the device is acquired."},
    {DIERR_OLDDIRECTINPUTVERSION, 0x8007047E,
     "The program needs a newer version of DirectInput than the one installed."},
    {DIERR_BETADIRECTINPUTVERSION, 0x80070481,
     "The program was written for an unsupported prerelease version of DirectInput."},
    {DIERR_ALREADYINITIALIZED, 0x800704DF, "This object is already initialized"},
};

// One pass covers every row, so adding a constant only needs a new row in kResults.
TEST(DirectInputMessages, EveryConstantHasItsPublishedValueAndItsOwnExplanation) {
    for (const ResultCase& c : kResults) {
        // HRESULT is a signed 32-bit type, so the failure codes would read as negative numbers.
        // Casting to uint32_t lets the comparison use the hex values exactly as the table writes
        // them. On failure, the row's text is streamed to show which row broke.
        EXPECT_EQ(static_cast<std::uint32_t>(c.constant), c.value) << c.text;
        // EXPECT_STREQ compares the characters, not the pointers, so the lookup may keep its
        // strings anywhere. A failure prints the code in hex, because the texts alone are long and
        // hard to scan.
        EXPECT_STREQ(DirectInputErrorText(c.constant), c.text) << std::hex << c.value;
    }
}

// None of these values appear in kResults. They include zero, 5 in the gap between the success
// codes, the high bit alone, 0x80070006 just above DIERR_HANDLEEXISTS, a code whose upper half
// matches no row, and all bits set. Each must fall through to the one fallback text.
TEST(DirectInputMessages, AnyOtherCodeIsUnknown) {
    for (std::uint32_t value : {0u, 5u, 0x80000000u, 0x80070006u, 0x887601C2u, 0xFFFFFFFFu}) {
        // The fallback must match this text exactly, the same string the sound names use for codes
        // they do not know.
        EXPECT_STREQ(DirectInputErrorText(ResultCode(value)), "An unknown error has occured.")
            << std::hex << value;
    }
}

}  // namespace
