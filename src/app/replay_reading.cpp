// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/replay_reading.h"

#include <cstdio>

#include "platform/winapi/ddraw.h"

// Reads the file and returns the recording, or nullopt after writing the path and the reader's
// reason to stderr; a recording that is readable is still returned after the warnings below.
std::optional<replay::Recording> ReadRecordingForReplay(const char* path) {
    replay::ReadResult read = replay::ReadRecordingFile(path);
    if (!read.recording) {
        std::fprintf(stderr, "Brakmoor: cannot replay %s: %s\n", path, read.error.c_str());
        return std::nullopt;
    }
    const replay::Header& header = read.recording->header;
    // A different game version only warns: the replay runs regardless.
    if (header.gameVersion != BRAKMOOR_VERSION) {
        std::fprintf(stderr,
                     "Brakmoor: %s was recorded by Brakmoor %s, this is %s; replaying anyway\n",
                     path, header.gameVersion.c_str(), BRAKMOOR_VERSION);
    }
    if (read.recording->cutShort) {
        std::fprintf(stderr,
                     "Brakmoor: %s was cut short; it replays up to its last whole frame, %u\n",
                     path, read.recording->frames);
    }
    // The recorded display layout is selected before returning, so the game started afterwards
    // uses it.
    platform::SelectDisplayLayout(header.layout);
    return std::move(read.recording);
}
