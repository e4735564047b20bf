// The tracks of the virtual CD: "cd/track01.wav", "cd/track02.wav", ... in the working
// directory, each a RIFF WAVE file of 16-bit stereo PCM at 44100 Hz, the format of CD audio.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

inline constexpr int kCdFrameRate = 44100;
// A CD frame (the F of a TMSF position) is 1/75 of a second.
inline constexpr int kSamplesPerCdFrame = kCdFrameRate / 75;

struct CdTrackLayout {
    std::uint64_t dataOffset = 0;  // where the first sample frame starts in the file
    std::uint32_t frames = 0;      // whole stereo frames present in the file
};

// Reads the chunk layout of one track file. False when the file is missing, is not a RIFF
// WAVE file, is not 16-bit stereo PCM at 44100 Hz, or holds no sound. A data chunk that claims
// more than the file holds counts only what is there. Never reads outside the file.
bool ReadCdTrackLayout(const std::string& path, CdTrackLayout& layout);

// "cd/trackNN.wav" for track `number` (1-based).
std::string CdTrackPath(int number);

}  // namespace platform
