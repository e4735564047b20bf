// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// MIDI music through the sequencer: one song, started from the options page, repeated by
// polling its mode on every command, paused and resumed with the game.
#pragma once

inline constexpr int MIDI_STOP = 3;
inline constexpr int MIDI_RESTART = 4;
inline constexpr int MIDI_PLAY = 5;
inline constexpr int MIDI_PAUSE = 6;
inline constexpr int MIDI_RESUME = 7;
inline constexpr int MIDI_UPDATE = 8;
inline constexpr int MIDI_CLOSE = 9;

struct MidiSong {
    const char* fileName;
    bool repeat;
};

// false: MIDI music off (an open device is left for MIDI_CLOSE). true: open the song and play.
void midiInit(bool enable);
void midiProcess(int command);
void midiGetSong(MidiSong& song);

// The device operations; a failure closes the device, writes "midiError.log" and ends the game.
void midiStop();
void midiResume();
void midiRestart();
void midiClose();

// The player's state, for tests and diagnostics.
struct MidiMusicState {
    unsigned deviceId;
    bool enabled;
    bool repeat;
    bool paused;
    bool stopped;
};
MidiMusicState MidiMusicSnapshot();
// Everything back to its state at program load (an open device is closed). For tests.
void ResetMidiMusicForTesting();
