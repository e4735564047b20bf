// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Whether the screensaver may start, read from what the game does through the host: a game
// being played shows frame after frame, while the pause, the menu, the options page, the key
// test and a window in the background wait for events between the frames they show.
#pragma once

namespace host {

class ScreenSaverRule {
  public:
    // A frame was shown.
    void FrameShown();
    // The game waited for events.
    void Waited();
    // True while the screensaver may start: from a wait until frames follow each other again.
    bool Allowed() const { return allowed_; }

  private:
    // Frames shown in a row, without a wait between, that mean the game is being played.
    static constexpr int kPlayingFrames = 2;
    int framesInARow_ = 0;
    bool allowed_ = false;
};

}  // namespace host
