// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/sdl/sdl_entry.h"

#include "platform/host/sdl/sdl_host.h"

namespace host {

int RunOnSdlHost(const std::function<int(Host& sdlHost)>& program) {
    SdlHost sdlHost;
    Install(&sdlHost);
    const int status = program(sdlHost);
    Install(&sdlHost);
    sdlHost.Shutdown();
    return status;
}

}  // namespace host
