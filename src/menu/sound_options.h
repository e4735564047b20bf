// The sound settings: music source and the two volumes.
#pragma once

#include <cstdint>

enum SoundSystem : std::int32_t {
    Wav = 1,
    Cd = 2,
    Midi = 3,
};

extern std::int32_t musicVolume;
extern std::int32_t soundVolume;

// Both stored volumes to 0 (full level).
void ResetVolumes();
