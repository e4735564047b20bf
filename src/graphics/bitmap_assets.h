// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The eleven pictures of the game, loaded into off-screen surfaces.
#pragma once

class IDirectDrawSurface;

// Loads the background into `backgroundSlot` and the ten sprite pictures into the sprite
// surface table; a file that does not load ends the program.
void LoadBitmapAssets(IDirectDrawSurface** backgroundSlot);
// A new colour-keyed surface holding the picture of the file, or nullptr when it cannot be read.
IDirectDrawSurface* LoadBitmapSurface(const char* path);
// Restores the background (loading its picture again) and every sprite surface.
void RestoreBitmapAssets();
// Releases the background, if any, and the ten sprite surfaces.
void ReleaseBitmapAssets(IDirectDrawSurface*& background);
// The surface at `index` (0-9) of the sprite surface table.
IDirectDrawSurface* GetSpriteSurface(int index);
