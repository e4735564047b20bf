// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The check values a recording keeps: the shell hands the game's world hash down here every
// 60 frames and when the game ends, together with the hash of the picture last shown.
#pragma once

#include <cstdint>

namespace platform {

// The hash of the primary surface's visible pixels (row by row, without the pitch's padding)
// and of its layout; 0 when there is no display.
std::uint64_t ShownPictureHash();
// Passes the world's hash and the shown picture's hash to the host.
void ReportCheckValues(std::uint64_t worldHash);

}  // namespace platform
