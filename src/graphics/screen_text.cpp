// The on-screen text is still to come.
#include "graphics/screen_text.h"

void SetScoreText(std::int32_t) {}
