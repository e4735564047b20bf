// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The sound subsystem's failure exit: the fatal message box with the result's name as caption.
#include <gtest/gtest.h>

#include "platform/host/test/test_host.h"
#include "sound/sound_failure.h"

namespace {

TEST(SoundFailureDeathTest, ReportingEndsTheProgramWithTheNameAsCaption) {
    host::TestHost testHost;
    host::Install(&testHost);
    EXPECT_EXIT(dsReportError(0, "Some Step"), ::testing::ExitedWithCode(1),
                "An unknown error has occured\\.: Some Step");
    EXPECT_EXIT(dsReportError(265, "mmioDesend DataChunk Error"), ::testing::ExitedWithCode(1),
                "MMIOERR_CHUNKNOTFOUND: mmioDesend DataChunk Error");
    host::Install(nullptr);
}

}  // namespace
