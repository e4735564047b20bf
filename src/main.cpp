// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The program's entry: read the command line, then run the game on the SDL host, in the
// folder it plays in: played with the player's kept settings, recorded or replayed.
#include <cstdio>
#include <optional>

#include "command_line.h"
#include "launch/game_folder.h"
#include "platform/host/sdl/sdl_entry.h"
#include "replay_session.h"
#include "shell/app.h"
#include "shell/kept_settings.h"

namespace {

std::optional<bool> fullscreenFromCommandLine;

}  // namespace

int main(int argc, char** argv) {
    const CommandLine commandLine = ParseCommandLine(argc, argv);
    if (!commandLine.error.empty()) {
        std::fprintf(stderr, "brakmoor: %s\n%s", commandLine.error.c_str(), UsageText().c_str());
        return 2;
    }
    if (commandLine.showHelp) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (commandLine.showVersion) {
        std::printf("%s\n", VersionText().c_str());
        return 0;
    }
    // A recorded or replayed game starts from the designed defaults and keeps no settings, so
    // that a recording replays the same on every machine; only the window mode of the command
    // line and the environment applies, as it changes nothing in the game.
    if (!commandLine.recordPath.empty()) {
        return RecordGame(commandLine.recordPath.c_str(), commandLine.fullscreen);
    }
    if (!commandLine.replayPath.empty()) {
        return ReplayGame(commandLine.replayPath.c_str(), commandLine.fast, commandLine.fullscreen);
    }
    fullscreenFromCommandLine = commandLine.fullscreen;
    return host::RunOnSdlHost([](host::Host&) {
        launch::EnterGameFolder();
        LoadKeptSettings(fullscreenFromCommandLine);
        return WinMain(nullptr, nullptr, "", SW_SHOWDEFAULT);
    });
}
