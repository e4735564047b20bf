#include "menu/sound_options.h"

std::int32_t musicVolume = 0;
std::int32_t soundVolume = 0;

void ResetVolumes() {
    musicVolume = 0;
    soundVolume = 0;
}
