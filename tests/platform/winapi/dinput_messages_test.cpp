// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The keyboard interface's result messages and the fatal exit that shows them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/winapi/dinput.h"
#include "platform/winapi/dinput_messages.h"
#include "support/test_host_fixture.h"

namespace {

constexpr const char* kUnknown = "An unknown error has occured.";

struct ResultCase {
    std::uint32_t value;  // the published value
    const char* name;
    const char* text;     // the exact text where it is fixed, else nullptr
    const char* comName;  // the standard COM result the code equals, named in its text
};

const ResultCase kResults[] = {
    {1, "DI_BUFFEROVERFLOW",
     "The device buffer overflowed and some input was lost. This value is equal to the S_FALSE "
     "standard COM return value.",
     "S_FALSE"},
    {2, "DI_POLLEDDEVICE", nullptr, nullptr},
    {3, "DI_DOWNLOADSKIPPED", nullptr, nullptr},
    {4, "DI_EFFECTRESTARTED", nullptr, nullptr},
    {8, "DI_TRUNCATED", nullptr, nullptr},
    {12, "DI_TRUNCATEDANDRESTARTED", "Equal to DI_EFFECTRESTARTED | DI_TRUNCATED.", nullptr},
    {0x8000000A, "DIERR_PENDING", nullptr, nullptr},
    {0x80004001, "DIERR_UNSUPPORTED", nullptr, "E_NOTIMPL"},
    {0x80004002, "DIERR_NOINTERFACE", nullptr, "E_NOINTERFACE"},
    {0x80004005, "DIERR_GENERIC",
     "An undetermined error occurred inside the DirectInput subsystem. This value is equal to "
     "the E_FAIL standard COM return value.",
     "E_FAIL"},
    {0x80040110, "DIERR_NOAGGREGATION", nullptr, nullptr},
    {0x80040154, "DIERR_DEVICENOTREG", nullptr, "REGDB_E_CLASSNOTREG"},
    {0x80040201, "DIERR_DEVICEFULL", nullptr, nullptr},
    {0x80040202, "DIERR_MOREDATA", nullptr, nullptr},
    {0x80040203, "DIERR_NOTDOWNLOADED", nullptr, nullptr},
    {0x80040204, "DIERR_HASEFFECTS", nullptr, nullptr},
    {0x80040205, "DIERR_NOTEXCLUSIVEACQUIRED", nullptr, nullptr},
    {0x80040206, "DIERR_INCOMPLETEEFFECT", nullptr, nullptr},
    {0x80040207, "DIERR_NOTBUFFERED",
     "The device is not buffered. Set the DIPROP_BUFFERSIZE property to enable buffering.",
     nullptr},
    {0x80040208, "DIERR_EFFECTPLAYING", nullptr, nullptr},
    {0x80070002, "DIERR_OBJECTNOTFOUND", nullptr, nullptr},
    {0x80070005, "DIERR_HANDLEEXISTS",
     "The device already has an event notification associated with it. This value is equal to "
     "the E_ACCESSDENIED standard COM return value.",
     "E_ACCESSDENIED"},
    {0x8007000C, "DIERR_NOTACQUIRED",
     "The operation cannot be performed unless the device is acquired.", nullptr},
    {0x8007000E, "DIERR_OUTOFMEMORY", nullptr, "E_OUTOFMEMORY"},
    {0x80070015, "DIERR_NOTINITIALIZED", nullptr, nullptr},
    {0x8007001E, "DIERR_INPUTLOST",
     "Access to the input device has been lost. It must be reacquired.", nullptr},
    {0x80070057, "DIERR_INVALIDPARAM", nullptr, "E_INVALIDARG"},
    {0x80070077, "DIERR_BADDRIVERVER", nullptr, nullptr},
    {0x800700AA, "DIERR_ACQUIRED", nullptr, nullptr},
    {0x8007047E, "DIERR_OLDDIRECTINPUTVERSION", nullptr, nullptr},
    {0x80070481, "DIERR_BETADIRECTINPUTVERSION", nullptr, nullptr},
    {0x800704DF, "DIERR_ALREADYINITIALIZED", "This object is already initialized", nullptr},
};

TEST(DirectInputMessages, EveryKnownCodeHasItsOwnExplanation) {
    ASSERT_EQ(std::size(kResults), 32u);
    std::set<std::string> seen;
    for (const ResultCase& c : kResults) {
        const std::string text = DirectInputErrorText(ResultCode(c.value));
        if (c.text != nullptr) {
            EXPECT_EQ(text, c.text) << c.name;
        } else {
            EXPECT_NE(text, kUnknown) << c.name;
            EXPECT_GE(text.size(), 20u) << c.name;
        }
        const std::string comSentence = c.comName == nullptr
                                            ? std::string(" standard COM return value.")
                                            : std::string(" This value is equal to the ") +
                                                  c.comName + " standard COM return value.";
        const bool endsWithCom =
            text.size() >= comSentence.size() &&
            text.compare(text.size() - comSentence.size(), comSentence.size(), comSentence) == 0;
        EXPECT_EQ(endsWithCom, c.comName != nullptr) << c.name << ": " << text;
        EXPECT_TRUE(seen.insert(text).second) << c.name << " repeats another code's text";
    }
}

TEST(DirectInputMessages, TheNamedConstantsHaveTheirPublishedValues) {
    const HRESULT declared[] = {
        DI_BUFFEROVERFLOW,
        DI_POLLEDDEVICE,
        DI_DOWNLOADSKIPPED,
        DI_EFFECTRESTARTED,
        DI_TRUNCATED,
        DI_TRUNCATEDANDRESTARTED,
        DIERR_PENDING,
        DIERR_UNSUPPORTED,
        DIERR_NOINTERFACE,
        DIERR_GENERIC,
        DIERR_NOAGGREGATION,
        DIERR_DEVICENOTREG,
        DIERR_DEVICEFULL,
        DIERR_MOREDATA,
        DIERR_NOTDOWNLOADED,
        DIERR_HASEFFECTS,
        DIERR_NOTEXCLUSIVEACQUIRED,
        DIERR_INCOMPLETEEFFECT,
        DIERR_NOTBUFFERED,
        DIERR_EFFECTPLAYING,
        DIERR_OBJECTNOTFOUND,
        DIERR_HANDLEEXISTS,
        DIERR_NOTACQUIRED,
        DIERR_OUTOFMEMORY,
        DIERR_NOTINITIALIZED,
        DIERR_INPUTLOST,
        DIERR_INVALIDPARAM,
        DIERR_BADDRIVERVER,
        DIERR_ACQUIRED,
        DIERR_OLDDIRECTINPUTVERSION,
        DIERR_BETADIRECTINPUTVERSION,
        DIERR_ALREADYINITIALIZED,
    };
    ASSERT_EQ(std::size(declared), std::size(kResults));
    for (std::size_t i = 0; i < std::size(kResults); ++i) {
        EXPECT_EQ(static_cast<std::uint32_t>(declared[i]), kResults[i].value) << kResults[i].name;
    }
}

TEST(DirectInputMessages, AnyOtherCodeIsUnknown) {
    for (std::uint32_t value : {0u, 5u, 0x80000000u, 0x80070006u, 0x887601C2u, 0xFFFFFFFFu}) {
        EXPECT_STREQ(DirectInputErrorText(ResultCode(value)), kUnknown) << std::hex << value;
    }
}

using DirectInputMessagesDeathTest = HostTest;

TEST_F(DirectInputMessagesDeathTest, ReportShowsTheTextUnderTheExplanationAndEndsTheProgram) {
    EXPECT_EXIT(
        ReportDirectInputError(DIERR_INPUTLOST, "GetKey() failed"), ::testing::ExitedWithCode(1),
        "Access to the input device has been lost\\. It must be reacquired\\.: GetKey\\(\\) "
        "failed");
    // A success code ends the program all the same.
    EXPECT_EXIT(ReportDirectInputError(0, "DInput Object Failure"), ::testing::ExitedWithCode(1),
                "An unknown error has occured\\.: DInput Object Failure");
}

}  // namespace
