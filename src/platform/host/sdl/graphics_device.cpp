// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/sdl/graphics_device.h"

#include <string>
#include <system_error>

namespace host {

bool HasGraphicsDevice(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    // A missing or unreadable folder counts as no device, so the host falls back to SDL's software
    // renderer.
    if (error) return false;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        // Matching by name prefix is enough: the first display card or render node found ends the
        // scan.
        if (name.starts_with("card") || name.starts_with("renderD")) return true;
    }
    return false;
}

}  // namespace host
