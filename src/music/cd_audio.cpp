// CD music is still to come.
#include "music/cd_audio.h"

void CDInit(bool) {}
void CDProcess(int) {}
