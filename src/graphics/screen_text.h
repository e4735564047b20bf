// Text drawn on the frame: the score line, diagnostics and the frame rate.
#pragma once

#include <cstdint>

void SetScoreText(std::int32_t score);
