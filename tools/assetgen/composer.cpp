// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "composer.h"

#include <algorithm>

#include "det_math.h"

namespace gen {

// Semitone offsets of the seven degrees above the tonic; DegreeToKey indexes a scale with 0..6, so
// each scale given to a plan needs at least seven entries.
const std::vector<int> kMinorScale{0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kDorianScale{0, 2, 3, 5, 7, 9, 10};
const std::vector<int> kMajorScale{0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kHarmonicMinorScale{0, 2, 3, 5, 7, 8, 11};

namespace {

constexpr int kStepsPerBar = 16;
constexpr int64_t kBarTicks = kStepsPerBar * kTicksPerStep;

// Rounds toward negative infinity for positive b, unlike C++ division: FloorDiv(-1, 7) gives -((1
// + 6) / 7) = -1, where -1 / 7 gives 0.
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Degrees may be negative or above 6, and FloorDiv splits them into an octave and an index 0..6.
// With rootKey 57 and kMinorScale, degree 9 is octave 1, index 2, key 57 + 12 + 3 = 72. Degree -1
// is octave -1, index 6, key 57 - 12 + 10 = 55.
int DegreeToKey(const SongPlan& plan, int degree) {
    int octave = FloorDiv(degree, 7);
    int index = degree - octave * 7;
    return plan.rootKey + 12 * octave + plan.scale[static_cast<size_t>(index)];
}

bool IsChordTone(int degree, int chordRoot) {
    // The double modulo keeps rel in 0..6 for negative differences. Root, third and fifth lie 0, 2
    // and 4 degrees above the chord root, so degree 11 over chord 0 gives rel 4 and counts.
    int rel = ((degree - chordRoot) % 7 + 7) % 7;
    return rel == 0 || rel == 2 || rel == 4;
}

// Rhythms for one bar of melody: 16 steps, 'x' starts a note that lasts until the next start
// or a '.', '-' continues it, '.' is a rest.
const char* const kRhythms[] = {
    "x-x-x-.xx-x-x---", "x--x--x-x-x-x---", "x-.xx-x-x--x----", "x---x-x-x-xx----",
    "x-xxx-x-x---x-x-", "x--x--x---x-x---", "xx-x-x-x-x--x---", "x-x-x-x-x-x-x---",
    "x---x---x-x-x---", "x--x--x-x-------",
};
// Used instead of kRhythms when the draw is at or above the plan's density; each pattern has only
// two or three note starts.
const char* const kSparseRhythms[] = {
    "x-------x---x---",
    "x-----x---x-----",
    "x---------x-x---",
    "x-------x-------",
};

// step runs 0..31 across both bars and selects the chord in PlaceMotif; offset is added there to
// the phrase anchor.
struct MotifNote {
    int step;    // within the phrase of two bars
    int length;  // steps
    int offset;  // degree relative to the phrase's anchor
    bool accent;
};

// A two-bar motif: rhythm from the tables, contour from a bounded random walk.
std::vector<MotifNote> MakeMotif(Rng& rng, double density) {
    std::vector<MotifNote> motif;
    int degree = 0;
    for (int bar = 0; bar < 2; ++bar) {
        // Each bar draws Unit and then one Below from the shared Rng. The order of draws fixes
        // every later choice, so reordering them changes every song made from a seed.
        const char* rhythm =
            rng.Unit() < density
                ? kRhythms[rng.Below(static_cast<int>(std::size(kRhythms)))]
                : kSparseRhythms[rng.Below(static_cast<int>(std::size(kSparseRhythms)))];
        for (int s = 0; s < kStepsPerBar; ++s) {
            if (rhythm[s] != 'x') continue;
            // A note runs over the following '-' and stops at the next 'x', a '.' or the bar end,
            // so none crosses into the second bar. In kRhythms[0] the note at step 4 lasts 2 steps
            // and the one at step 7 lasts 1.
            int len = 1;
            while (s + len < kStepsPerBar && rhythm[s + len] == '-') ++len;
            // The first note keeps offset 0, so every motif starts on its anchor.
            if (!motif.empty()) {
                int r = rng.Below(10);
                // Of ten outcomes, four step up one degree, three down one, one up two and one
                // down two. The last spends a second draw on a leap of +4 or -3.
                int move = r < 4   ? 1
                           : r < 7 ? -1
                           : r < 8 ? 2
                           : r < 9 ? -2
                                   : (rng.Below(2) ? 4 : -3);
                // These checks run before the move is added, so offsets stay in -6..9. The highest
                // is 5 + 4, and the lowest is -3 - 3.
                if (degree > 5) move = -Abs(move);
                if (degree < -3) move = static_cast<int>(Abs(move));
                degree += move;
            }
            motif.push_back({bar * kStepsPerBar + s, len, degree, s % 4 == 0});
        }
    }
    return motif;
}

// Places a motif on two bars of chords: every note on a beat is pulled to the nearest chord
// tone, so the tune follows the harmony wherever the motif is reused.
void PlaceMotif(const SongPlan& plan, const std::vector<MotifNote>& motif, int anchor,
                int64_t startTick, const int chords[2], bool cadence, Part& lead) {
    for (size_t i = 0; i < motif.size(); ++i) {
        const MotifNote& m = motif[i];
        // m.step / 16 is 0 in the first bar and 1 in the second.
        int chord = chords[m.step / kStepsPerBar];
        int degree = anchor + m.offset;
        bool last = i + 1 == motif.size();
        // The cadence note moves to the copy of the chord root within three degrees of where the
        // motif landed: degree 12 over chord 3 becomes 10.
        if (cadence && last) {
            // End the phrase at rest on the chord's root.
            int root = chord;
            while (root < degree - 3) root += 7;
            while (root > degree + 3) root -= 7;
            degree = root;
        } else if (m.step % 4 == 0) {
            for (int d = 0; d < 4 && !IsChordTone(degree, chord); ++d)
                degree += (d % 2 == 0) ? d + 1 : -(d + 1);
        }
        // The cadence note lasts at least six steps, and every note is cut a quarter step short of
        // its length.
        int length = (cadence && last) ? std::max(m.length, 6) : m.length;
        int64_t tick = startTick + m.step * kTicksPerStep;
        int64_t ticks = length * kTicksPerStep - kTicksPerStep / 4;
        int velocity = m.accent ? 108 : 92;
        lead.notes.push_back({tick, ticks, DegreeToKey(plan, degree), velocity});
    }
}

// Only RootFifth draws from rng, once per bar. Compose has already made all motifs by then, so the
// bass style never alters the melody.
void AddBass(const SongPlan& plan, int chord, int64_t barTick, Part& bass, Rng& rng) {
    // Both notes sit an octave below the chord's degrees. chord + 4 counts scale steps, so the
    // fifth is not always seven semitones: in the minor scale, degree 1 to 5 is six.
    const int root = DegreeToKey(plan, chord) - 12;
    const int fifth = DegreeToKey(plan, chord + 4) - 12;
    auto note = [&](int step, int steps, int key, int vel) {
        bass.notes.push_back(
            {barTick + step * kTicksPerStep, steps * kTicksPerStep - kTicksPerStep / 3, key, vel});
    };
    switch (plan.bass) {
        case BassStyle::Octaves:
            // The notes at steps 2, 6, 10 and 14 jump an octave up.
            for (int s = 0; s < kStepsPerBar; s += 2)
                note(s, 2, s % 4 == 2 ? root + 12 : root, 100);
            break;
        case BassStyle::RootFifth:
            note(0, 3, root, 110);
            note(3, 3, root, 90);
            note(6, 2, fifth, 95);
            note(8, 3, root, 105);
            note(11, 2, root + 12, 90);
            note(14, 2, rng.Below(2) ? fifth : root, 95);
            break;
        case BassStyle::Pulse8:
            for (int s = 0; s < kStepsPerBar; s += 2)
                note(s, 2, s >= 12 ? fifth : root, s % 8 == 0 ? 110 : 92);
            break;
        case BassStyle::Sustained:
            note(0, 10, root, 100);
            note(10, 6, fifth, 85);
            break;
    }
}

void AddArp(const SongPlan& plan, int chord, int64_t barTick, Part& arp) {
    int tones[6];
    // Stacks thirds of the scale an octave above the pad, so tones[0..3] are the chord's root,
    // third, fifth and seventh.
    for (int i = 0; i < 6; ++i) tones[i] = DegreeToKey(plan, chord + 2 * i) + 12;
    auto note = [&](int step, int steps, int key, int vel) {
        arp.notes.push_back(
            {barTick + step * kTicksPerStep, steps * kTicksPerStep - kTicksPerStep / 4, key, vel});
    };
    switch (plan.arp) {
        case ArpStyle::None:
            break;
        case ArpStyle::Up16:
            for (int s = 0; s < kStepsPerBar; ++s) note(s, 1, tones[s % 4], s % 4 == 0 ? 96 : 76);
            break;
        case ArpStyle::UpDown8: {
            static const int order[8] = {0, 1, 2, 3, 4, 3, 2, 1};
            for (int s = 0; s < 8; ++s) note(s * 2, 2, tones[order[s]], 80);
            break;
        }
        case ArpStyle::Broken16: {
            static const int order[16] = {0, 2, 1, 3, 2, 4, 3, 1, 0, 2, 1, 3, 4, 2, 3, 1};
            // Steps 7 and 15 stay silent, leaving a gap before each half bar.
            for (int s = 0; s < kStepsPerBar; ++s)
                if (s % 8 != 7) note(s, 1, tones[order[s]], s % 4 == 0 ? 92 : 72);
            break;
        }
    }
}

void AddPad(const SongPlan& plan, int chord, int64_t barTick, Part& pad) {
    // The three triad tones start together and hold for the bar less one step.
    for (int i = 0; i < 3; ++i)
        pad.notes.push_back(
            {barTick, kBarTicks - kTicksPerStep, DegreeToKey(plan, chord + 2 * i), 70});
}

void AddDrums(const SongPlan& plan, int64_t barTick, bool fill, bool crash, Part& drums) {
    auto hit = [&](int step, int key, int vel) {
        drums.notes.push_back({barTick + step * kTicksPerStep, kTicksPerStep / 2, key, vel});
    };
    if (crash) hit(0, kCrash, 100);
    switch (plan.drums) {
        case DrumStyle::Chip:
            for (int s = 0; s < kStepsPerBar; s += 2) hit(s, kClosedHat, s % 4 == 0 ? 80 : 60);
            hit(0, kKick, 120);
            hit(6, kKick, 100);
            hit(8, kKick, 115);
            hit(4, kSnare, 110);
            hit(12, kSnare, 110);
            break;
        case DrumStyle::FourOnFloor:
            for (int s = 0; s < kStepsPerBar; s += 4) hit(s, kKick, 118);
            for (int s = 2; s < kStepsPerBar; s += 4) hit(s, kOpenHat, 70);
            for (int s = 0; s < kStepsPerBar; s += 4) hit(s, kClosedHat, 55);
            hit(4, kClap, 100);
            hit(12, kClap, 100);
            break;
        case DrumStyle::Backbeat:
            for (int s = 0; s < kStepsPerBar; ++s)
                hit(s, kClosedHat, s % 4 == 0 ? 84 : s % 2 == 0 ? 66 : 48);
            hit(0, kKick, 120);
            hit(7, kKick, 96);
            hit(10, kKick, 110);
            hit(4, kSnare, 112);
            hit(12, kSnare, 112);
            break;
        case DrumStyle::HalfTime:
            for (int s = 0; s < kStepsPerBar; s += 2) hit(s, kRide, s % 4 == 0 ? 70 : 50);
            hit(0, kKick, 110);
            hit(10, kKick, 90);
            hit(8, kSnare, 96);
            break;
        case DrumStyle::Breakbeat:
            for (int s = 0; s < kStepsPerBar; s += 2) hit(s, kClosedHat, s % 4 == 0 ? 80 : 58);
            hit(0, kKick, 120);
            hit(3, kKick, 95);
            hit(10, kKick, 110);
            hit(4, kSnare, 112);
            hit(11, kSnare, 70);
            hit(12, kSnare, 112);
            hit(14, kOpenHat, 72);
            break;
    }
    if (fill) {
        // Replace the last beat with a roll down the toms into the next section.
        auto& n = drums.notes;
        // Runs after the style's hits. It removes non-kick hits from steps 12..15 of this bar
        // only, so kicks, the crash and earlier bars stay. Then it adds four hits with velocities
        // 90, 98, 106 and 114.
        n.erase(std::remove_if(n.begin(), n.end(),
                               [&](const Note& x) {
                                   return x.start >= barTick + 12 * kTicksPerStep &&
                                          x.start < barTick + kBarTicks && x.key != kKick;
                               }),
                n.end());
        static const int keys[4] = {kSnare, kHighTom, kLowTom, kSnare};
        for (int s = 12; s < 16; ++s) hit(s, keys[s - 12], 90 + (s - 12) * 8);
    }
}

}  // namespace

Score Compose(const SongPlan& plan) {
    Score score;
    score.title = plan.title;
    score.beatsPerMinute = plan.beatsPerMinute;
    auto makePart = [](const char* name, const PartSetup& s, int channel) {
        Part p;
        p.name = name;
        p.instrument = s.instrument;
        p.program = s.program;
        p.channel = channel;
        p.gain = s.gain;
        p.pan = s.pan;
        p.echo = s.echo;
        return p;
    };
    Part lead = makePart("Lead", plan.lead, 0);
    Part bass = makePart("Bass", plan.bassPart, 1);
    Part arp = makePart("Arpeggio", plan.arpPart, 2);
    Part pad = makePart("Pad", plan.padPart, 3);
    Part drums = makePart("Drums", plan.drumPart, kDrumChannel);

    // Each theme is a pair of motifs: the question (repeated with variation) and the answer.
    Rng rng(plan.seed);
    std::vector<std::vector<MotifNote>> motifs;
    // All six motifs are drawn before any bar. Theme t uses motifs 2(t mod 3) as the question and
    // 2(t mod 3) + 1 as the answer.
    for (int i = 0; i < 6; ++i) motifs.push_back(MakeMotif(rng, plan.melodyDensity));

    int64_t tick = 0;
    for (size_t si = 0; si < plan.sections.size(); ++si) {
        const Section& sec = plan.sections[si];
        for (int bar = 0; bar < sec.bars; ++bar) {
            // bar restarts at 0 in each section, so every section begins at the start of the
            // progression; the modulo needs a non-empty progression.
            const int chord = plan.progression[static_cast<size_t>(bar) % plan.progression.size()];
            const int64_t barTick = tick + bar * kBarTicks;
            if (sec.bass) AddBass(plan, chord, barTick, bass, rng);
            if (sec.arp && plan.arp != ArpStyle::None) AddArp(plan, chord, barTick, arp);
            if (sec.pad) AddPad(plan, chord, barTick, pad);
            // A crash opens each section's first bar, and with fillAtEnd a fill closes its last.
            if (sec.drums)
                AddDrums(plan, barTick, sec.fillAtEnd && bar == sec.bars - 1, bar == 0, drums);
            // Phrases start on even bars and need the next bar, so with 5 bars phrases start at
            // bars 0 and 2 only and bar 4 has no melody.
            if (sec.melody && bar % 2 == 0 && bar + 1 < sec.bars) {
                // Phrases of two bars: A A' A B over each eight bars.
                int phrase = (bar / 2) % 4;
                int themeBase = (sec.theme % 3) * 2;
                const auto& motif = motifs[static_cast<size_t>(themeBase + (phrase == 3 ? 1 : 0))];
                int chords[2] = {
                    chord,
                    plan.progression[static_cast<size_t>(bar + 1) % plan.progression.size()]};
                // 7 is one octave above the tonic, plus seven per melodyOctave; phrase 1 is raised
                // two degrees and phrase 2 lowered one.
                int anchor =
                    7 + 7 * sec.melodyOctave + (phrase == 1 ? 2 : 0) + (phrase == 2 ? -1 : 0);
                // For chords 0..6 the anchor also follows the chord degree folded into -3..3. For
                // example, phrase 1 over chord 5 at octave 0 gives 9 + 5 - 7 = 7.
                PlaceMotif(plan, motif, anchor + chord % 7 - (chord % 7 > 3 ? 7 : 0), barTick,
                           chords, phrase == 3, lead);
            }
        }
        tick += sec.bars * kBarTicks;
    }
    score.lengthTicks = tick;
    // Parts with no notes are left out, such as the arpeggio under ArpStyle::None. The rest keep
    // the order lead, bass, arpeggio, pad, drums.
    for (Part* p : {&lead, &bass, &arp, &pad, &drums})
        if (!p->notes.empty()) score.parts.push_back(std::move(*p));
    return score;
}

}  // namespace gen
