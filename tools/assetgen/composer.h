// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The composer: turns a short plan (key, scale, chords, sections, styles) into a score. The
// melody is built from motifs that repeat and vary phrase by phrase, over chord tones on the
// strong beats, so the tunes are original yet hang together.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "score.h"

namespace gen {

enum class BassStyle { Octaves, RootFifth, Pulse8, Sustained };
enum class DrumStyle { Chip, FourOnFloor, Backbeat, HalfTime, Breakbeat };
enum class ArpStyle { None, Up16, UpDown8, Broken16 };

// What plays in one section of the song.
struct Section {
    int bars = 8;
    bool melody = true;
    bool bass = true;
    bool arp = true;
    bool pad = false;
    bool drums = true;
    int theme = 0;          // which melody theme (0 = A, 1 = B, ...)
    int melodyOctave = 0;   // shift of the theme in octaves
    bool fillAtEnd = true;  // drum fill in the last bar
};

struct PartSetup {
    Instrument instrument;
    int program;  // General MIDI program (0-based)
    double gain;
    double pan;
    double echo;
};

struct SongPlan {
    std::string title;
    uint32_t seed = 1;
    double beatsPerMinute = 120;
    int rootKey = 57;              // tonic as a MIDI key (57 = A3)
    std::vector<int> scale;        // semitone offsets of the seven degrees
    std::vector<int> progression;  // chord root degree per bar, repeated over each section
    std::vector<Section> sections;
    BassStyle bass = BassStyle::Octaves;
    DrumStyle drums = DrumStyle::Backbeat;
    ArpStyle arp = ArpStyle::Up16;
    double melodyDensity = 0.6;  // 0 sparse .. 1 busy
    PartSetup lead, bassPart, arpPart, padPart, drumPart;
};

Score Compose(const SongPlan& plan);

// The scales the songs use.
extern const std::vector<int> kMinorScale;
extern const std::vector<int> kDorianScale;
extern const std::vector<int> kMajorScale;
extern const std::vector<int> kHarmonicMinorScale;

}  // namespace gen
