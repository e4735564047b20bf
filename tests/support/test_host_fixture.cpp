// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/test_host_fixture.h"

#include <filesystem>

#include "platform/winapi/window.h"
#include "shell/app.h"
#include "util/frame_format.h"

// Each of the three folders comes from a macro fixed when the tests are built, so none depends on
// the working directory.
std::string RunDir() {
    return BRAKMOOR_RUN_DIR;
}
std::string SourceDir() {
    return BRAKMOOR_SOURCE_DIR;
}
std::string CorporaDir() {
    return BRAKMOOR_CORPORA_DIR;
}

ScopedWorkingDirectory::ScopedWorkingDirectory(const std::string& path)
    : previous_(std::filesystem::current_path().string()) {
    std::filesystem::current_path(path);
}

ScopedWorkingDirectory::~ScopedWorkingDirectory() {
    std::filesystem::current_path(previous_);
}

void OpenMainWindow() {
    ResetWindowSystem();
    // The class record is static and kept across calls. Only its name is set again before each
    // registration.
    static WNDCLASSEX windowClass{kWindowClassRecordSize, 0, MainWindowProc};
    windowClass.lpszClassName = "WINCLASS";
    RegisterClassExA(&windowClass);
    mainWindow = CreateWindowExA(0, "WINCLASS", "Brakmoor", WS_POPUP, 0, 0, kFrameWidth,
                                 kFrameHeight, nullptr, nullptr, nullptr, nullptr);
}

void CloseMainWindow() {
    // Resets the window system before forgetting mainWindow, so no window handle is left pointing
    // into the old system.
    ResetWindowSystem();
    mainWindow = nullptr;
}
