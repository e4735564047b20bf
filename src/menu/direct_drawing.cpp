// Drawing on the visible surface is still to come with the display: until then the menu and
// the options page run their keys and settings without a picture.
#include "menu/direct_drawing.h"

void DrawSpriteDirect(const SpriteInstance&) {}
void WaitVerticalBlank() {}
std::int32_t DrawTextDirect(std::int32_t, std::int32_t, const char*, std::uint32_t) {
    return 0;
}
