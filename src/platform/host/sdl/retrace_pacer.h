// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The pace of a 60 Hz display for a renderer that cannot wait for the real one.
#pragma once

#include <cstdint>

namespace host {

// Keeps a deadline that moves on by exactly 1000/60 ms per retrace (16, 17, 17, ... ms), so a
// loop that waits for each one runs at 60 frames a second on average rather than at the 62.5
// of a whole 16 ms sleep. A loop that falls more than a retrace behind (a long frame, a pause,
// a stopped process) starts counting again from now instead of racing to catch up.
class RetracePacer {
  public:
    // How many milliseconds to wait from `nowMs` (a counter that wraps at 2^32) until the next
    // retrace; 0 when it is due already.
    std::uint32_t WaitFor(std::uint32_t nowMs);

  private:
    bool started_ = false;
    std::uint32_t deadlineMs_ = 0;
    std::uint32_t deadlineThirds_ = 0;  // 0, 1 or 2 thirds of a millisecond past deadlineMs_
};

}  // namespace host
