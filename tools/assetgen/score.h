// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Music as notes: one description serves both the MIDI song (written as events) and the
// rendered music (played by the built-in synthesizer).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gen {

inline constexpr int kTicksPerBeat = 480;
inline constexpr int kTicksPerStep = kTicksPerBeat / 4;  // one sixteenth note
inline constexpr int kDrumChannel = 9;                   // channel 10 in the usual numbering

// The built-in synthesizer's instruments; each part also names a General MIDI program so the
// same part sounds alike when a MIDI synthesizer plays it.
enum class Instrument {
    PulseLead,  // hollow square lead
    SawLead,    // bright detuned saw lead
    Bell,       // soft sine bell for calm melodies
    Pluck,      // short plucked arpeggio voice
    Bass,       // filtered saw bass
    ChipBass,   // triangle bass of the 8-bit style
    Pad,        // slow detuned chord pad
    Drums,      // kick, snare, hats, crash, toms by General MIDI drum key
};

struct Note {
    int64_t start = 0;  // ticks
    int64_t length = 0;
    int key = 60;
    int velocity = 100;
};

struct Part {
    std::string name;
    Instrument instrument = Instrument::PulseLead;
    int channel = 0;
    int program = 0;    // General MIDI program, 0-based; ignored on the drum channel
    double gain = 1.0;  // mix level in the synthesizer
    double pan = 0.0;   // -1 left .. 1 right
    double echo = 0.0;  // feedback echo send, 0 = dry
    std::vector<Note> notes;
};

struct Score {
    std::string title;
    double beatsPerMinute = 120.0;
    int64_t lengthTicks = 0;  // the song's length; notes may ring past it
    std::vector<Part> parts;
};

// General MIDI drum keys used by the drum patterns.
enum DrumKey {
    kKick = 36,
    kSnare = 38,
    kClap = 39,
    kClosedHat = 42,
    kLowTom = 45,
    kOpenHat = 46,
    kHighTom = 50,
    kCrash = 49,
    kRide = 51,
};

}  // namespace gen
