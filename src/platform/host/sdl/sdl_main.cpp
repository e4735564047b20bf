// The program's entry: install the SDL host and run the game. The game takes no command line.
#include "platform/host/sdl/sdl_host.h"
#include "shell/app.h"

int main(int, char**) {
    host::SdlHost sdlHost;
    host::Install(&sdlHost);
    const int status = WinMain(nullptr, nullptr, "", SW_SHOWDEFAULT);
    sdlHost.Shutdown();
    return status;
}
