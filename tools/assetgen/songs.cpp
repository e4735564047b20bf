// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "songs.h"

#include "composer.h"

namespace gen {

namespace {

// Builds a section with the melody off; every other field keeps its Section default, so callers
// switch drums, bass, pad or the end fill afterwards, as the breakdown and outro below do.
Section Intro(int bars) {
    Section s;
    s.bars = bars;
    s.melody = false;
    return s;
}

// Builds a melodic section playing theme index theme; pad and melodyOctave are the only other
// fields it sets. Only themes 0 and 1 appear in this file.
Section Theme(int bars, int theme, bool pad = false, int octave = 0) {
    Section s;
    s.bars = bars;
    s.theme = theme;
    s.pad = pad;
    s.melodyOctave = octave;
    return s;
}

}  // namespace

Score StreamedTune() {
    // A quick 8-bit style tune in A minor that runs round without a seam.
    SongPlan plan;
    plan.title = "Brakmoor drift";
    plan.seed = 0xB7A4u;
    plan.beatsPerMinute = 140;
    // Key 57 is the A below middle C (60), the root of this A minor tune.
    plan.rootKey = 57;
    plan.scale = kMinorScale;
    plan.progression = {0, 5, 2, 6};
    Section intro = Intro(4);
    intro.fillAtEnd = true;
    // 4 + 8 + 8 + 8 = 28 bars. The last section equals Theme(8, 0) with its defaults spelled out,
    // so the tune ends on the theme it began with.
    plan.sections = {intro, Theme(8, 0), Theme(8, 1), Theme(8, 0, false, 0)};
    plan.bass = BassStyle::Octaves;
    plan.drums = DrumStyle::Chip;
    plan.arp = ArpStyle::Up16;
    plan.melodyDensity = 0.75;
    // The second value is the General MIDI program counted from 0, as MidiSong's notes show: 80 is
    // Lead 1 (square), matching the pulse voice.
    plan.lead = {Instrument::PulseLead, 80, 0.55, 0.0, 0.25};
    plan.bassPart = {Instrument::ChipBass, 38, 0.8, 0.0, 0.0};
    plan.arpPart = {Instrument::Pluck, 81, 0.22, 0.0, 0.0};
    plan.padPart = {Instrument::Pad, 89, 0.3, 0.0, 0.0};
    plan.drumPart = {Instrument::Drums, 0, 0.65, 0.0, 0.0};
    return Compose(plan);
}

Score MidiSong() {
    SongPlan plan;
    plan.title = "Cool rocks";
    plan.seed = 0xC001u;
    plan.beatsPerMinute = 124;
    plan.rootKey = 52;  // E3
    plan.scale = kMinorScale;
    plan.progression = {0, 5, 3, 4};
    // The breakdown keeps Intro's silent melody and also drops drums and bass, leaving the pad
    // alone mid-song.
    Section breakdown = Intro(4);
    breakdown.drums = false;
    breakdown.bass = false;
    breakdown.pad = true;
    Section outro = Intro(4);
    outro.pad = true;
    // Set explicitly so the song's last section ends without a fill, whatever the Section default
    // is.
    outro.fillAtEnd = false;
    // 4 + 8 + 8 + 4 + 8 + 8 + 4 = 44 bars; the themes after the breakdown add the pad.
    plan.sections = {Intro(4),  Theme(8, 0),       Theme(8, 1, true),
                     breakdown, Theme(8, 0, true), Theme(8, 1, true),
                     outro};
    plan.bass = BassStyle::RootFifth;
    plan.drums = DrumStyle::Backbeat;
    plan.arp = ArpStyle::Broken16;
    plan.melodyDensity = 0.6;
    plan.lead = {Instrument::SawLead, 81, 0.9, 0.1, 0.3};   // Lead 2 (sawtooth)
    plan.bassPart = {Instrument::Bass, 38, 1.0, 0.0, 0.0};  // Synth Bass 1
    plan.arpPart = {Instrument::Pluck, 4, 0.6, -0.4, 0.2};  // Electric Piano 1
    plan.padPart = {Instrument::Pad, 89, 0.55, 0.3, 0.0};   // Pad 2 (warm)
    plan.drumPart = {Instrument::Drums, 0, 1.0, 0.0, 0.0};
    return Compose(plan);
}

std::vector<Score> DiscTracks() {
    // Each track fills its own SongPlan inside a block, so every plan starts from the SongPlan
    // defaults and no setting carries from one track into the next; tracks come out in the order
    // pushed.
    std::vector<Score> tracks;
    {
        // Track 1: a driving dance beat in C minor.
        SongPlan plan;
        plan.title = "Track 1: Orbit";
        plan.seed = 0x0D15C001u;
        plan.beatsPerMinute = 128;
        // 48 is C3, an octave below middle C.
        plan.rootKey = 48;
        plan.scale = kMinorScale;
        plan.progression = {0, 0, 5, 6};
        plan.sections = {Intro(4), Theme(8, 0), Theme(8, 1, true)};
        plan.bass = BassStyle::Pulse8;
        plan.drums = DrumStyle::FourOnFloor;
        plan.arp = ArpStyle::Up16;
        plan.melodyDensity = 0.55;
        plan.lead = {Instrument::SawLead, 81, 0.5, 0.15, 0.35};
        plan.bassPart = {Instrument::Bass, 38, 0.9, 0.0, 0.0};
        plan.arpPart = {Instrument::Pluck, 81, 0.3, -0.45, 0.3};
        plan.padPart = {Instrument::Pad, 89, 0.3, 0.2, 0.0};
        plan.drumPart = {Instrument::Drums, 0, 0.8, 0.0, 0.0};
        tracks.push_back(Compose(plan));
    }
    {
        // Track 2: slow and spacious, bells over a pad in D dorian.
        SongPlan plan;
        plan.title = "Track 2: Nebula";
        plan.seed = 0x0D15C002u;
        plan.beatsPerMinute = 84;
        plan.rootKey = 50;
        plan.scale = kDorianScale;
        plan.progression = {0, 3, 5, 4};
        Section intro = Intro(4);
        intro.pad = true;
        intro.drums = false;
        // Only 12 bars: a pad-only intro with no drums or melody, then theme 0 over the pad.
        plan.sections = {intro, Theme(8, 0, true)};
        plan.bass = BassStyle::Sustained;
        plan.drums = DrumStyle::HalfTime;
        plan.arp = ArpStyle::UpDown8;
        plan.melodyDensity = 0.2;
        // In General MIDI's 0-based numbering 11 is Vibraphone, 46 Orchestral Harp, 33 Electric
        // Bass (finger) and 88 Pad 1 (new age).
        plan.lead = {Instrument::Bell, 11, 0.6, -0.1, 0.55};
        plan.bassPart = {Instrument::Bass, 33, 0.7, 0.0, 0.0};
        plan.arpPart = {Instrument::Bell, 46, 0.25, 0.5, 0.4};
        plan.padPart = {Instrument::Pad, 88, 0.6, -0.2, 0.2};
        plan.drumPart = {Instrument::Drums, 0, 0.45, 0.0, 0.0};
        tracks.push_back(Compose(plan));
    }
    {
        // Track 3: a fast chase in E harmonic minor.
        SongPlan plan;
        plan.title = "Track 3: Pursuit";
        plan.seed = 0x0D15C003u;
        plan.beatsPerMinute = 152;
        plan.rootKey = 52;
        plan.scale = kHarmonicMinorScale;
        plan.progression = {0, 5, 3, 4};
        // The closing 4-bar section plays theme 0 with melodyOctave 1, the only section in this
        // file that sets it.
        plan.sections = {Intro(4), Theme(8, 0), Theme(8, 1), Theme(4, 0, false, 1)};
        plan.bass = BassStyle::RootFifth;
        plan.drums = DrumStyle::Breakbeat;
        plan.arp = ArpStyle::Broken16;
        plan.melodyDensity = 0.8;
        plan.lead = {Instrument::PulseLead, 80, 0.45, 0.0, 0.25};
        plan.bassPart = {Instrument::Bass, 38, 0.9, 0.0, 0.0};
        plan.arpPart = {Instrument::Pluck, 81, 0.28, 0.4, 0.2};
        plan.padPart = {Instrument::Pad, 89, 0.3, 0.0, 0.0};
        plan.drumPart = {Instrument::Drums, 0, 0.85, 0.0, 0.0};
        tracks.push_back(Compose(plan));
    }
    return tracks;
}

}  // namespace gen
