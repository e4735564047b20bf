// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The display: device set-up, frame composition, presenting and the fades.
#pragma once

#include <cstdint>

#include "platform/winapi/ddraw.h"
#include "util/frame_format.h"

// The display state, alive from InitDisplay to ShutdownDisplay.
extern IDirectDrawSurface* PrimarySurface;
extern IDirectDrawSurface* BackBuffer;
extern IDirectDrawSurface* FrameSurface;
extern IDirectDrawSurface* BackgroundSurface;
// 15 (5-5-5), 16 (5-6-5), 24, 32, or 0 for any other layout.
extern std::uint8_t PixelFormatCode;

void InitDisplay();
void ShutdownDisplay();
IDirectDraw2* GetDirectDraw();
// kind 0: system memory; 1: memory of the driver's choosing. Ends the program on failure.
IDirectDrawSurface* CreateOffscreenSurface(std::uint8_t kind, int width, int height);
std::uint8_t DetectPixelFormat();

void DrawFrame();
// Locks the whole surface and answers the shared descriptor, which holds the first pixel
// (lpSurface) and the pitch (lPitch) until the next lock. A lost surface is restored and locked
// once more; any other failure ends the program with "DD_LOCK failed".
DDSURFACEDESC& LockWhole(IDirectDrawSurface* surface);
HRESULT RestoreSurfaces();
HRESULT FlipFrame();
void PresentFrame();
void CopyToFrame(IDirectDrawSurface* source);
// level 0 (black) to 255; anything else does nothing.
void FadePresent(int level);
void ShowPauseScreen();
