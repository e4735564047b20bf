// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Small sound files of the tests' own making: the six waves of the sound set, the song and a
// two-track virtual disc, enough for the sound device and both music players to start.
#pragma once

#include <string>

// Writes sfx/ and cd/ into `folder` (created if needed).
void WriteSoundFiles(const std::string& folder);
