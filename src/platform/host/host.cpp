// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/host.h"

#include <cstdio>
#include <cstdlib>

namespace host {

namespace {
Host* installed = nullptr;
}

// Aborts with a message, rather than handing out a null reference, when Install has not run or was
// given nullptr.
Host& Current() {
    if (installed == nullptr) {
        std::fputs("Brakmoor: no host installed\n", stderr);
        std::abort();
    }
    return *installed;
}

void Install(Host* host) {
    // Only stores the pointer: a later call replaces the host, and the caller keeps the host alive
    // while Current can return it.
    installed = host;
}

}  // namespace host
