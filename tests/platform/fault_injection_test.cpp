// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Injected failures by name: a name no look-alike answers for stops the test at once instead of
// silently injecting nothing.
#include <gtest/gtest.h>

#include "platform/fault_injection.h"
#include "platform/winapi/ddraw.h"

namespace {

TEST(FaultInjectionDeathTest, ANameNoLookAlikeAnswersForStopsTheTest) {
    for (const char* name : {"IDirectDrawSurface::Lokc", "mciSendCommand", ""}) {
        EXPECT_DEATH(platform::InjectFault(name, 1, DDERR_GENERIC),
                     "InjectFault: no stand-in answers for \"" + std::string(name) + "\"")
            << name;
    }
}

TEST(FaultInjectionTest, AListedNameAnswersItsCodeForTheGivenNumberOfCalls) {
    platform::ClearFaults();
    platform::InjectFault("IDirectDrawSurface::Lock", 2, DDERR_SURFACELOST);
    std::int32_t code = 0;
    EXPECT_FALSE(platform::TakeFault("IDirectDrawSurface::Flip", code));
    for (int call = 0; call < 2; ++call) {
        code = 0;
        EXPECT_TRUE(platform::TakeFault("IDirectDrawSurface::Lock", code));
        EXPECT_EQ(code, DDERR_SURFACELOST);
    }
    EXPECT_FALSE(platform::TakeFault("IDirectDrawSurface::Lock", code));
}

}  // namespace
