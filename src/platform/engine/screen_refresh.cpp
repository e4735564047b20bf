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
