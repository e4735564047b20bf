// Sprite sheets, sprite instances and the render list.
#pragma once

void CreateSpriteSheets();
void DestroySpriteSheets();
