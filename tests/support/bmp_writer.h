// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Writes small 24-bit bottom-up BMP files for tests and benchmarks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Writes a 24-bit bottom-up BMP whose pixel (x, y) is colour(x, y) as 0x00RRGGBB.
void WriteBmp24(const std::string& path, int width, int height,
                const std::function<std::uint32_t(int, int)>& colour);
