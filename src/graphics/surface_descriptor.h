// The surface descriptor shared by every graphics routine: cleared and sized before each use.
#pragma once

#include "platform/winapi/ddraw.h"

extern DDSURFACEDESC surfaceDescriptor;

inline void ClearSurfaceDescriptor() {
    surfaceDescriptor = DDSURFACEDESC{};
    surfaceDescriptor.dwSize = sizeof(DDSURFACEDESC);
}
