// The program's entry: run the game on the SDL host, played, recorded or replayed.
#include <cstdio>

#include "platform/host/sdl/sdl_entry.h"
#include "replay_options.h"
#include "replay_session.h"
#include "shell/app.h"

int main(int argc, char** argv) {
    const ReplayOptions options = ParseReplayOptions(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr,
                     "Brakmoor: %s\nusage: brakmoor [--record FILE | --replay FILE [--fast]]\n",
                     options.error.c_str());
        return 2;
    }
    if (!options.recordPath.empty()) return RecordGame(options.recordPath.c_str());
    if (!options.replayPath.empty()) return ReplayGame(options.replayPath.c_str(), options.fast);
    return host::RunOnSdlHost(
        [](host::Host&) { return WinMain(nullptr, nullptr, "", SW_SHOWDEFAULT); });
}
