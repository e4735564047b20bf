// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The surface descriptor shared by every graphics routine: cleared and sized before each use.
#pragma once

#include "platform/winapi/ddraw.h"

extern DDSURFACEDESC surfaceDescriptor;

inline void ClearSurfaceDescriptor() {
    surfaceDescriptor = DDSURFACEDESC{};
    surfaceDescriptor.dwSize = sizeof(DDSURFACEDESC);
}
