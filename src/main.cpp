// The program's entry: run the game on the SDL host. The game takes no command line.
#include "platform/host/sdl/sdl_entry.h"
#include "shell/app.h"

int main(int, char**) {
    return host::RunOnSdlHost([] { return WinMain(nullptr, nullptr, "", SW_SHOWDEFAULT); });
}
