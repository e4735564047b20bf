// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Feeds arbitrary bytes to the recording reader: it must refuse or accept them without
// reading outside the buffer, and what it accepts must hold together.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <vector>

#include "platform/host/replay/recording_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const replay::ReadResult read = replay::ParseRecording(data, size);
    // Refused with a reason, or accepted without one.
    if (read.recording.has_value() != read.error.empty()) std::abort();
    if (!read.recording) return 0;
    const replay::Recording& recording = *read.recording;
    const std::vector<replay::Record> records = replay::DecodeRecords(recording);
    std::uint32_t presents = 0;
    for (const replay::Record& record : records) {
        if (record.tag == replay::Tag::Present) ++presents;
        if (record.tag == replay::Tag::End) std::abort();
        if (record.keys.size() > replay::kMaxKeysPerRead) std::abort();
    }
    if (presents != recording.frames) std::abort();
    // Every stored byte belongs to a record.
    std::size_t bytes = 0;
    replay::Record record;
    for (std::size_t at = 0; (at = replay::DecodeRecord(recording.records, at, record)) != 0;) {
        bytes = at;
    }
    if (bytes != recording.records.size()) std::abort();
    // A recording cut short keeps whole frames only.
    if (recording.cutShort && !records.empty() && records.back().tag != replay::Tag::Present) {
        std::abort();
    }
    if (recording.finished == recording.cutShort) std::abort();
    return 0;
}
