// Sound is still to come: the device, the streamed music and the effect voices. Until then
// the game is silent.
#include "sound/sound_device.h"

void dsInit(bool) {}
void dsStreamingProcess(int) {}
void dsShutdown() {}
void dsPlaySound(int, bool, bool) {}
