// The eleven pictures of the game, loaded into off-screen surfaces.
#pragma once

class IDirectDrawSurface;

// The surface at `index` (0-9) of the sprite surface table.
IDirectDrawSurface* GetSpriteSurface(int index);
