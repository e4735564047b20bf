// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The graphics subsystem's failure exit: the fatal message box with the display result's
// description.
#include <gtest/gtest.h>

#include "graphics/display_failure.h"
#include "support/test_host_fixture.h"

namespace {

using DirectDrawReportTest = HostTest;

TEST_F(DirectDrawReportTest, ContextIsTheTextAndTheDescriptionTheCaption) {
    EXPECT_EXIT(ReportDirectDrawError(ResultCode(0x887601C2u), "DD_LOCK failed"),
                testing::ExitedWithCode(1),
                "^Access to the surface is refused because the surface memory is gone\\..*: "
                "DD_LOCK failed");
    EXPECT_EXIT(ReportDirectDrawError(ResultCode(0x12345678u), "Display Mode Error"),
                testing::ExitedWithCode(1), "An unknown error has occured\\.: Display Mode Error");
}

}  // namespace
