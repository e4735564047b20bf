#include "platform/host/sdl/sdl_entry.h"

#include "platform/host/sdl/sdl_host.h"

namespace host {

int RunOnSdlHost(int (*program)()) {
    SdlHost sdlHost;
    Install(&sdlHost);
    const int status = program();
    sdlHost.Shutdown();
    return status;
}

}  // namespace host
