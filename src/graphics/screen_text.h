// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Text drawn on the frame: the score line, diagnostics and the frame rate.
#pragma once

#include <cstdint>

#include "platform/winapi/gdi.h"

void SetScoreText(std::int32_t score);
// The line last formatted by SetScoreText.
const char* ScoreText();
// Writes `text` at (x, y) on the frame surface in `colour` with a transparent background.
void DrawSurfaceText(std::int32_t x, std::int32_t y, const char* text, COLORREF colour);
// The same on any surface; answers 0 or the failure of taking the surface's device context.
HRESULT DrawTextOnSurface(IDirectDrawSurface* surface, std::int32_t x, std::int32_t y,
                          const char* text, COLORREF colour);
void DrawDiagnostics();
void DrawFrameCounter();
// The frame-rate line last formatted by DrawFrameCounter.
const char* FrameCounterText();
