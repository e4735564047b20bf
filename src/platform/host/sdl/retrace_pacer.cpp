// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/sdl/retrace_pacer.h"

namespace host {

namespace {

// 1000/60 ms = 16 ms and two thirds.
constexpr std::uint32_t kStepMs = 16;
constexpr std::uint32_t kStepThirds = 2;

}  // namespace

std::uint32_t RetracePacer::WaitFor(std::uint32_t nowMs) {
    if (!started_) {
        started_ = true;
        deadlineMs_ = nowMs;
        deadlineThirds_ = 0;
    }
    deadlineThirds_ += kStepThirds;
    deadlineMs_ += kStepMs + deadlineThirds_ / 3;
    deadlineThirds_ %= 3;
    // Signed distance, so the counter's wrap does not matter.
    const auto ahead = static_cast<std::int32_t>(deadlineMs_ - nowMs);
    if (ahead > 0) return static_cast<std::uint32_t>(ahead);
    if (ahead < -static_cast<std::int32_t>(kStepMs + 1)) {
        deadlineMs_ = nowMs;
        deadlineThirds_ = 0;
    }
    return 0;
}

}  // namespace host
