// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The whole program through WinMain: a normal run and quit, and the fatal paths.
#include <gtest/gtest.h>

#include "base/fatal_error.h"
#include "shell/app.h"
#include "support/test_host_fixture.h"
#include "util/frame_format.h"

namespace {

// Resets the window system and globals before and after each test, so each WinMain run starts with
// no registered class and no window.
class ProgramTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        ResetWindowSystem();
        appActive = 0;
        mainWindow = nullptr;
    }
    void TearDown() override {
        ResetWindowSystem();
        mainWindow = nullptr;
        appActive = 0;
        HostTest::TearDown();
    }
};

// Each presented frame advances the clock 16 ms, and the fifth posts a close request; at least
// five frames are expected, since more may be presented before the close is handled.
TEST_F(ProgramTest, RunsFramesUntilTheWindowIsClosedAndExitsWithZero) {
    ScopedWorkingDirectory inRunFolder(RunDir());
    Host().QueueWindowEvent(host::WindowEventKind::Activated);
    Host().onPresent = [](host::TestHost& h) {
        h.Advance(16);
        if (h.framesPresented == 5) h.PostCloseRequest();
    };
    EXPECT_EQ(WinMain(nullptr, nullptr, "", SW_SHOWDEFAULT), 0);
    EXPECT_GE(Host().framesPresented, 5);
    EXPECT_EQ(Host().windowTitle, "Brakmoor");
    EXPECT_FALSE(Host().cursorVisible);
    EXPECT_TRUE(Host().messageBoxes.empty());
}

TEST_F(ProgramTest, StopSequenceIsHarmlessWhenRepeated) {
    ScopedWorkingDirectory inRunFolder(RunDir());
    Host().QueueWindowEvent(host::WindowEventKind::Activated);
    ASSERT_NE(RegisterClassExA([] {
                  // Static, so the pointer returned from the lambda stays valid while
                  // RegisterClassExA uses it.
                  static WNDCLASSEX c{kWindowClassRecordSize, 3, MainWindowProc};
                  c.lpszClassName = "WINCLASS";
                  return &c;
              }()),
              0);
    mainWindow = CreateWindowExA(0, "WINCLASS", "Brakmoor", WS_POPUP, 0, 0, kFrameWidth,
                                 kFrameHeight, nullptr, nullptr, nullptr, nullptr);
    AppStartup();
    AppFrame();
    // Called twice, as when the window's close arrives twice; an empty messageBoxes shows the
    // second call reports nothing.
    AppShutdown();
    AppShutdown();
    EXPECT_TRUE(Host().messageBoxes.empty());
}

// WinMain still returns 0, and the cursor staying visible shows startup never ran.
TEST_F(ProgramTest, FailedWindowCreationReturnsZeroWithoutStarting) {
    Host().failWindowCreation = true;
    EXPECT_EQ(WinMain(nullptr, nullptr, "", SW_SHOWDEFAULT), 0);
    EXPECT_TRUE(Host().cursorVisible) << "the start sequence must not have run";
    EXPECT_TRUE(Host().messageBoxes.empty());
}

using ProgramDeathTest = ProgramTest;

// The registration fault goes through the fatal path: the caption and message are printed and the
// process exits with status 1.
TEST_F(ProgramDeathTest, FailedRegistrationEndsWithWindowError) {
    platform::InjectFault("RegisterClassExA", 1, 0);
    EXPECT_EXIT(WinMain(nullptr, nullptr, "", SW_SHOWDEFAULT), ::testing::ExitedWithCode(1),
                "Window Error: Window was not registered\\.\\.\\.");
}

// A missing display ends with the same exit status and the same message as a failed registration.
TEST_F(ProgramDeathTest, NoDisplayEndsThroughTheFatalPath) {
    Host().failDisplay = true;
    EXPECT_EXIT(WinMain(nullptr, nullptr, "", SW_SHOWDEFAULT), ::testing::ExitedWithCode(1),
                "Window Error: Window was not registered\\.\\.\\.");
}

TEST_F(ProgramDeathTest, ReportFatalErrorShowsTheMessageAndExitsWithOne) {
    EXPECT_EXIT(ReportFatalError("Something broke", "Some Caption"), ::testing::ExitedWithCode(1),
                "Some Caption: Something broke");
}

}  // namespace
