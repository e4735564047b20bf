// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Feeds arbitrary bytes to the check every song passes before the synthesizer sees it.
#include <cstddef>
#include <cstdint>

#include "platform/engine/midi_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::MidiFileSummary summary;
    platform::CheckStandardMidiFile(data, size, &summary);
    return 0;
}
