// MIDI music is still to come.
#include "music/midi_music.h"

void midiInit(bool) {}
void midiProcess(int) {}
