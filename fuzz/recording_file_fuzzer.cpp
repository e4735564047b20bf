// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Feeds arbitrary bytes to the recording reader: it must refuse or accept them without
// reading outside the buffer, and what it accepts must hold together.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/host/replay/recording_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const replay::ReadResult read = replay::ParseRecording(data, size);
    // Refused with a reason, or accepted without one.
    if (read.recording.has_value() != read.error.empty()) std::abort();
    if (!read.recording) return 0;
    const replay::Recording& recording = *read.recording;
    std::uint32_t presents = 0;
    for (const replay::Record& record : recording.records) {
        if (record.tag == replay::Tag::Present) ++presents;
        if (record.tag == replay::Tag::End) std::abort();
        if (record.keys.size() > replay::kMaxKeysPerRead) std::abort();
    }
    if (presents != recording.frames) std::abort();
    // A recording cut short keeps whole frames only.
    if (recording.cutShort && !recording.records.empty() &&
        recording.records.back().tag != replay::Tag::Present) {
        std::abort();
    }
    if (recording.finished == recording.cutShort) std::abort();
    return 0;
}
