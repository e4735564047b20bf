// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/sdl/screen_saver_rule.h"

namespace host {

void ScreenSaverRule::FrameShown() {
    // One frame after a wait is the menu or the pause drawing its picture; the second in a row
    // is play.
    if (framesInARow_ < kPlayingFrames) ++framesInARow_;
    if (framesInARow_ >= kPlayingFrames) allowed_ = false;
}

void ScreenSaverRule::Waited() {
    framesInARow_ = 0;
    allowed_ = true;
}

}  // namespace host
