// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/replay_session.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/game_folder.h"
#include "platform/host/replay/recording_host.h"
#include "platform/host/replay/replay_host.h"
#include "platform/host/sdl/sdl_entry.h"
#include "platform/winapi/ddraw.h"
#include "shell/app.h"

namespace {

int RunTheGame() {
    launch::EnterGameFolder();
    return WinMain(nullptr, nullptr, "", SW_SHOWDEFAULT);
}

host::PixelLayout HostLayout(platform::DisplayLayout layout) {
    return layout == platform::DisplayLayout::Rgb565 ? host::PixelLayout::Rgb565
                                                     : host::PixelLayout::Rgb555;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && x[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

}  // namespace

int RecordGame(const char* path) {
    return host::RunOnSdlHost([path](host::Host& sdl) {
        replay::RecordingHost recorder(sdl);
        replay::Header header;
        header.layout = HostLayout(platform::CurrentDisplayLayout());
        header.gameVersion = BRAKMOOR_VERSION;
        std::string error;
        if (!recorder.Open(path, header, error)) {
            std::fprintf(stderr, "Brakmoor: cannot record: %s\n", error.c_str());
            return replay::kReplayUnreadable;
        }
        host::Install(&recorder);
        const int status = RunTheGame();
        recorder.Finish(status);
        return status;
    });
}

int ReplayGame(const char* path, bool fast) {
    replay::ReadResult read = replay::ReadRecordingFile(path);
    if (!read.recording) {
        std::fprintf(stderr, "Brakmoor: cannot replay %s: %s\n", path, read.error.c_str());
        return replay::kReplayUnreadable;
    }
    const replay::Header& header = read.recording->header;
    if (header.gameVersion != BRAKMOOR_VERSION) {
        std::fprintf(stderr,
                     "Brakmoor: %s was recorded by Brakmoor %s, this is %s; replaying anyway\n",
                     path, header.gameVersion.c_str(), BRAKMOOR_VERSION);
    }
    if (read.recording->cutShort) {
        std::fprintf(stderr,
                     "Brakmoor: %s was cut short; it replays up to its last whole frame, %u\n",
                     path, read.recording->frames);
    }
    platform::SelectDisplayLayout(header.layout == host::PixelLayout::Rgb565
                                      ? platform::DisplayLayout::Rgb565
                                      : platform::DisplayLayout::Rgb555);
    // Without a display a fast replay still runs, on SDL's own stand-in video driver, and
    // shows nothing.
    const bool headless = fast && !HasDisplay();
    if (headless) setenv("SDL_VIDEODRIVER", "dummy", 0);
    return host::RunOnSdlHost([&read, fast, headless](host::Host& sdl) {
        replay::ReplayHost replayer(sdl, std::move(*read.recording), fast, !headless);
        host::Install(&replayer);
        const int status = RunTheGame();
        return replayer.Finish(status);
    });
}
