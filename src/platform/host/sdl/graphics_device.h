// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Whether the machine has a graphics processor the window's renderer could use.
#pragma once

#include <filesystem>

namespace host {

// The folder where the kernel lists the machine's graphics devices.
inline constexpr const char* kGraphicsDeviceFolder = "/dev/dri";

// True when `folder` lists a display card ("card0") or a render node ("renderD128"). Without
// either, any OpenGL there is drawn by the processor (Mesa's llvmpipe), which costs far more
// memory and start-up time than SDL's own software renderer for a 640x480 picture.
bool HasGraphicsDevice(const std::filesystem::path& folder = kGraphicsDeviceFolder);

}  // namespace host
