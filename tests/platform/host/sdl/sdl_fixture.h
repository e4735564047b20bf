// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The SDL host as its tests start it: on SDL's dummy video driver (no screen needed) unless a
// test names another, full screen or in a window of its own, with or without its display and
// window open, installed as the game's host or not. Stopping it shuts the host down and takes
// back the window choice and the installation, so the next test starts clean.
#pragma once

#include <gtest/gtest.h>

#include "platform/host/sdl/sdl_host.h"

namespace sdl_fixture {

// What one test wants of the host; the defaults open the display on the dummy driver.
struct HostOptions {
    const char* videoDriver = "dummy";
    bool windowed = false;      // BRAKMOOR_WINDOWED: a window of its own instead of full screen
    bool openDisplay = true;    // OpenDisplay
    bool createWindow = false;  // the main window at the frame's size, its first events taken
    bool install = false;       // host::Install, with no faults pending
};

// Starts `sdl` as `options` ask; a fatal test failure when it cannot.
void StartHost(host::SdlHost& sdl, const HostOptions& options);
// Undoes StartHost: uninstalls the host if it was installed and shuts it down.
void StopHost(host::SdlHost& sdl, const HostOptions& options);

// A fixture that starts `sdlHost` as the options given at construction ask before each test
// and stops it after. `Base` is ::testing::Test or a TestWithParam.
template <typename Base = ::testing::Test>
class SdlHostTest : public Base {
  protected:
    explicit SdlHostTest(HostOptions options = {}) : options_(options) {}
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartHost(sdlHost, options_)); }
    void TearDown() override { StopHost(sdlHost, options_); }

    host::SdlHost sdlHost;

  private:
    HostOptions options_;
};

}  // namespace sdl_fixture
