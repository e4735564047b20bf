// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// How a window event is stored in a recording.
#pragma once

#include <cstdint>

#include "platform/host/host.h"

namespace replay {

inline constexpr std::uint8_t kNoWindowEvent = 0;

inline constexpr std::uint8_t kLastWindowEvent = 5;

inline std::uint8_t WindowEventCode(const host::WindowEvent& event) {
    switch (event.kind) {
        case host::WindowEventKind::Activated:
            return 1;
        case host::WindowEventKind::Deactivated:
            return 2;
        case host::WindowEventKind::CloseRequested:
            return 3;
        case host::WindowEventKind::ModeChanged:
            return event.fullscreen ? 5 : 4;
    }
    return 3;
}

// The event for a stored code of 1 to kLastWindowEvent.
inline host::WindowEvent WindowEventOf(std::uint64_t code) {
    if (code == 1) return {host::WindowEventKind::Activated};
    if (code == 2) return {host::WindowEventKind::Deactivated};
    if (code == 4 || code == 5) return {host::WindowEventKind::ModeChanged, code == 5};
    return {host::WindowEventKind::CloseRequested};
}

}  // namespace replay
