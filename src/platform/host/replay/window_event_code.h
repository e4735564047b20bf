// How a window event is stored in a recording.
#pragma once

#include <cstdint>

#include "platform/host/host.h"

namespace replay {

inline constexpr std::uint8_t kNoWindowEvent = 0;

inline std::uint8_t WindowEventCode(host::WindowEventKind kind) {
    switch (kind) {
        case host::WindowEventKind::Activated:
            return 1;
        case host::WindowEventKind::Deactivated:
            return 2;
        case host::WindowEventKind::CloseRequested:
            return 3;
    }
    return 3;
}

// The kind for a stored code of 1 to 3.
inline host::WindowEventKind WindowEventKindOf(std::uint64_t code) {
    if (code == 1) return host::WindowEventKind::Activated;
    if (code == 2) return host::WindowEventKind::Deactivated;
    return host::WindowEventKind::CloseRequested;
}

}  // namespace replay
