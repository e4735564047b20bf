// MIDI music through the sequencer.
#pragma once

inline constexpr int MIDI_STOP = 3;
inline constexpr int MIDI_RESTART = 4;
inline constexpr int MIDI_PLAY = 5;
inline constexpr int MIDI_PAUSE = 6;
inline constexpr int MIDI_RESUME = 7;
inline constexpr int MIDI_UPDATE = 8;
inline constexpr int MIDI_CLOSE = 9;

void midiInit(bool enable);
void midiProcess(int command);
