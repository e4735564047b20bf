// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Runs a program on the SDL host: installs the host, runs `program` with it, shuts SDL down and
// hands back the program's exit status. The program may install a host of its own that wraps
// the SDL host for the run. The program's entry uses this so that nothing above the host needs
// SDL's headers.
#pragma once

#include <functional>

#include "platform/host/host.h"

namespace host {

int RunOnSdlHost(const std::function<int(Host& sdlHost)>& program);

}  // namespace host
