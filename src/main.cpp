// The program's entry: read the command line, then run the game on the SDL host, in the
// folder it plays in, with the player's kept settings.
#include <cstdio>
#include <optional>

#include "command_line.h"
#include "launch/game_folder.h"
#include "platform/host/sdl/sdl_entry.h"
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
    fullscreenFromCommandLine = commandLine.fullscreen;
    return host::RunOnSdlHost([] {
        launch::EnterGameFolder();
        LoadKeptSettings(fullscreenFromCommandLine);
        return WinMain(nullptr, nullptr, "", SW_SHOWDEFAULT);
    });
}
