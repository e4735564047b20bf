// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The program's entry in the browser. The page has put the game's data into the folder /game
// and the player's kept files under $HOME before this runs, and hands over a command line: none
// to play, "--replay FILE [--fast]" to replay a recording it has fetched.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/command_line.h"
#include "app/replay_reading.h"
#include "platform/host/replay/replay_host.h"
#include "platform/host/web/web_host.h"
#include "shell/app.h"
#include "shell/kept_settings.h"

namespace {

constexpr const char* kGameFolder = "/game";
// The player's own files (settings.ini under .config) live here; the page keeps the folder in
// the browser's IndexedDB across visits.
constexpr const char* kPlayerHome = "/home/player";

int RunTheGame() {
    if (chdir(kGameFolder) != 0) std::perror(kGameFolder);
    return WinMain(nullptr, nullptr, "", SW_SHOWDEFAULT);
}

}  // namespace

int main(int argc, char** argv) {
    static host::WebHost web;
    host::Install(&web);
    const CommandLine commandLine = ParseCommandLine(argc, argv);
    if (!commandLine.error.empty()) {
        std::fprintf(stderr, "brakmoor: %s\n%s", commandLine.error.c_str(), UsageText().c_str());
        web.Exit(2);
    }
    if (!commandLine.replayPath.empty()) {
        std::optional<replay::Recording> recording =
            ReadRecordingForReplay(commandLine.replayPath.c_str());
        if (!recording) web.Exit(replay::kReplayUnreadable);
        static replay::ReplayHost replayer(web, std::move(*recording), commandLine.fast);
        host::Install(&replayer);
        const int status = RunTheGame();
        web.Exit(replayer.Finish(status));
    }
    setenv("HOME", kPlayerHome, 1);
    LoadKeptSettings(commandLine.fullscreen);
    web.Exit(RunTheGame());
}
