// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// A test fixture that installs a fresh scripted host for each test and removes it after.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/fault_injection.h"
#include "platform/host/test/test_host.h"

class HostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testHost = std::make_unique<host::TestHost>();
        host::Install(testHost.get());
        platform::ClearFaults();
    }
    void TearDown() override {
        platform::ClearFaults();
        host::Install(nullptr);
        testHost.reset();
    }
    host::TestHost& Host() { return *testHost; }

    std::unique_ptr<host::TestHost> testHost;
};

// Paths the tests use: the run folder with the generated data, the source tree and the
// third-party corpora kept with the tests (tests/corpora).
std::string RunDir();
std::string SourceDir();
std::string CorporaDir();

// Changes the working directory for the lifetime of the object.
class ScopedWorkingDirectory {
  public:
    explicit ScopedWorkingDirectory(const std::string& path);
    ~ScopedWorkingDirectory();
    ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
    ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

  private:
    std::string previous_;
};

// The game's main window on the current host, as the program makes it: a fresh window system,
// the window class registered and the window in `mainWindow`. CloseMainWindow forgets both.
void OpenMainWindow();
void CloseMainWindow();
