// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Writes the last composed frame to "ScrShot.bmp".
#pragma once

class IDirectDrawSurface;

void SaveScreenshot();
// Writes `surface` as an uncompressed 24-bit BMP file; every failure ends the program.
void SaveSurfaceBitmap(IDirectDrawSurface* surface, const char* path);
