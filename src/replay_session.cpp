// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "replay_session.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "launch/game_folder.h"
#include "platform/host/replay/recording_host.h"
#include "platform/host/replay/replay_host.h"
#include "platform/host/sdl/sdl_entry.h"
#include "platform/winapi/ddraw.h"
#include "replay_reading.h"
#include "shell/app.h"

namespace {

// Both sessions start the game the same way: from the game folder, through its usual entry point
// with an empty command line.
int RunTheGame() {
    launch::EnterGameFolder();
    return WinMain(nullptr, nullptr, "", SW_SHOWDEFAULT);
}

// Any layout other than Rgb565 is recorded as Rgb555.
host::PixelLayout HostLayout(platform::DisplayLayout layout) {
    return layout == platform::DisplayLayout::Rgb565 ? host::PixelLayout::Rgb565
                                                     : host::PixelLayout::Rgb555;
}

// A display counts only when the X11 or Wayland variable names a non-empty one.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && x[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

}  // namespace

int RecordGame(const char* path) {
    // The recording host wraps the SDL host and is installed before the game starts, so the game's
    // host calls pass through it. It is finished with the game's own status, which is also
    // returned.
    return host::RunOnSdlHost([path](host::Host& sdl) {
        replay::RecordingHost recorder(sdl);
        replay::Header header;
        header.layout = HostLayout(platform::CurrentDisplayLayout());
        header.gameVersion = BRAKMOOR_VERSION;
        std::string error;
        if (!recorder.Open(path, header, error)) {
            std::fprintf(stderr, "Brakmoor: cannot record: %s\n", error.c_str());
            // A file that cannot be opened ends the session before the game runs.
            return replay::kReplayUnreadable;
        }
        host::Install(&recorder);
        const int status = RunTheGame();
        recorder.Finish(status);
        return status;
    });
}

int ReplayGame(const char* path, bool fast) {
    std::optional<replay::Recording> recording = ReadRecordingForReplay(path);
    if (!recording) return replay::kReplayUnreadable;
    // Without a display a fast replay still runs, on SDL's own stand-in video driver, and
    // shows nothing.
    const bool headless = fast && !HasDisplay();
    // The last argument 0 keeps any video driver already chosen in the environment.
    if (headless) setenv("SDL_VIDEODRIVER", "dummy", 0);
    return host::RunOnSdlHost([&recording, fast, headless](host::Host& sdl) {
        // The recording is moved into the replay host, and the session returns that host's Finish
        // result rather than the game's own status.
        replay::ReplayHost replayer(sdl, std::move(*recording), fast, !headless);
        host::Install(&replayer);
        const int status = RunTheGame();
        return replayer.Finish(status);
    });
}
