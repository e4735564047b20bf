// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "sdl_fixture.h"

#include <stdlib.h>

#include "platform/fault_injection.h"
#include "util/frame_format.h"

namespace sdl_fixture {

// A failing ASSERT_TRUE returns from this function at once, so the later steps are skipped and the
// caller sees a fatal failure.
void StartHost(host::SdlHost& sdl, const HostOptions& options) {
    setenv("SDL_VIDEODRIVER", options.videoDriver, 1);
    if (options.windowed) {
        setenv("BRAKMOOR_WINDOWED", "1", 1);
    } else {
        unsetenv("BRAKMOOR_WINDOWED");
    }
    if (options.openDisplay) {
        ASSERT_TRUE(sdl.OpenDisplay());
    }
    if (options.createWindow) {
        ASSERT_TRUE(sdl.CreateMainWindow("Brakmoor", kFrameWidth, kFrameHeight));
        host::WindowEvent event{};
        // Draining the events the new window raises leaves the queue empty for the test itself.
        while (sdl.PollWindowEvent(event)) {
        }
    }
    if (options.install) {
        host::Install(&sdl);
        // Pending faults are cleared only when the host is installed.
        platform::ClearFaults();
    }
}

void StopHost(host::SdlHost& sdl, const HostOptions& options) {
    if (options.install) host::Install(nullptr);
    sdl.Shutdown();
    // Unset whatever options.windowed says, which also clears a value a test set on its own.
    unsetenv("BRAKMOOR_WINDOWED");
}

}  // namespace sdl_fixture
