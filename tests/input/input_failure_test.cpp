// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The input subsystem's failure exit: the fatal message box with the keyboard result explained.
#include <gtest/gtest.h>

#include "input/input_failure.h"
#include "platform/winapi/dinput.h"
#include "support/test_host_fixture.h"

namespace {

using InputFailureDeathTest = HostTest;

TEST_F(InputFailureDeathTest, ReportShowsTheTextUnderTheExplanationAndEndsTheProgram) {
    EXPECT_EXIT(
        ReportDirectInputError(DIERR_INPUTLOST, "GetKey() failed"), ::testing::ExitedWithCode(1),
        "Access to the input device has been lost\\. It must be reacquired\\.: GetKey\\(\\) "
        "failed");
    // A success code ends the program all the same.
    EXPECT_EXIT(ReportDirectInputError(0, "DInput Object Failure"), ::testing::ExitedWithCode(1),
                "An unknown error has occured\\.: DInput Object Failure");
}

}  // namespace
