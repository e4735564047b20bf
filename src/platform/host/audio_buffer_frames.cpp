// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/audio_buffer_frames.h"

#include <bit>
#include <cstdlib>

namespace host {

int AudioBufferFramesFrom(const char* value, std::string& warning) {
    // strtol skips leading spaces and takes a sign, so demanding a leading digit and no trailing
    // text refuses " 512", "+512", "-512" and "512k"; an overflowing number comes back as LONG_MAX
    // and fails the range test.
    warning.clear();
    if (value == nullptr || *value == '\0') return kDefaultAudioBufferFrames;
    char* end = nullptr;
    const long frames = std::strtol(value, &end, 10);
    const bool number = *end == '\0' && value[0] >= '0' && value[0] <= '9';
    // A single set bit means a power of two: "1024" passes, "1000" and "384" fall through to the
    // warning; the range test before it leaves only positive values to cast.
    if (number && frames >= kSmallestAudioBufferFrames && frames <= kLargestAudioBufferFrames &&
        std::has_single_bit(static_cast<unsigned long>(frames))) {
        return static_cast<int>(frames);
    }
    warning = std::string("Brakmoor: BRAKMOOR_AUDIO_BUFFER=\"") + value +
              "\" is not a power of two from 256 to 8192; using " +
              std::to_string(kDefaultAudioBufferFrames) + " frames";
    return kDefaultAudioBufferFrames;
}

}  // namespace host
