// The program's entry: run the game on the SDL host, in the folder it plays in. The game
// takes no command line.
#include "launch/game_folder.h"
#include "platform/host/sdl/sdl_entry.h"
#include "shell/app.h"

int main(int, char**) {
    return host::RunOnSdlHost([] {
        launch::EnterGameFolder();
        return WinMain(nullptr, nullptr, "", SW_SHOWDEFAULT);
    });
}
