// Sprite sheets and the render list are still to come.
#include "graphics/sprite_sheets.h"

void CreateSpriteSheets() {}
void DestroySpriteSheets() {}
