// Loading the pictures is still to come; until then the sprite surface table is empty.
#include "graphics/bitmap_assets.h"

IDirectDrawSurface* GetSpriteSurface(int) { return nullptr; }
