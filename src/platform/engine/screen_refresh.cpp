// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/engine/screen_refresh.h"

namespace platform {

namespace {
ScreenRefreshFn installedRefresh = nullptr;
}

void SetScreenRefresh(ScreenRefreshFn refresh) {
    installedRefresh = refresh;
}

void RefreshScreen() {
    if (installedRefresh != nullptr) installedRefresh();
}

}  // namespace platform
