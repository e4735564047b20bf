// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "synth.h"

#include <algorithm>
#include <array>

#include "det_math.h"

namespace gen {

namespace {

constexpr int kSineSize = 4096;

const std::array<double, kSineSize + 1>& SineTable() {
    static const std::array<double, kSineSize + 1> table = [] {
        std::array<double, kSineSize + 1> t{};
        for (int i = 0; i <= kSineSize; ++i) t[i] = Sin(kTwoPi * i / kSineSize);
        return t;
    }();
    return table;
}

double KeyToHz(double key) {
    return 440.0 * Exp2((key - 69.0) / 12.0);
}

// Band-limited step correction for the saw and square oscillators, so high notes do not
// fold back into harsh alias tones.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Saw(double phase, double dt) {
    return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
}

double Pulse(double phase, double dt, double width) {
    double p2 = phase + (1.0 - width);
    if (p2 >= 1.0) p2 -= 1.0;
    return Saw(phase, dt) - Saw(p2, dt) + (2.0 * width - 1.0);
}

double Triangle(double phase) {
    double v = 4.0 * phase;
    return phase < 0.5 ? v - 1.0 : 3.0 - v;
}

// A simple two-pole (state variable) low-pass filter.
struct LowPass {
    double low = 0, band = 0;
    double Run(double in, double cutoffHz, double resonance, double rate) {
        double f = 2.0 * SineTurns(Clamp(cutoffHz / rate, 0.0, 0.16) * 0.5);
        double q = 1.0 - resonance;
        low += f * band;
        double high = in - low - q * band;
        band += f * high;
        return low;
    }
};

// An exponential fall, e^(-perSecond t), stepped one sample at a time by multiplication.
struct Fall {
    double value = 1.0, factor;
    Fall(double perSecond, double rate) : factor(Exp(-perSecond / rate)) {}
    double Step() {
        double v = value;
        value *= factor;
        return v;
    }
};

// Attack-decay-sustain-release envelope evaluated per sample.
struct Envelope {
    double attack, decay, sustain, release;  // seconds, seconds, level, seconds
};

// Runs an envelope sample by sample: a linear attack, an exponential fall to the sustain
// level while the note is held, then an exponential release.
class EnvelopeRun {
  public:
    EnvelopeRun(const Envelope& e, double held, double rate)
        : env_(e),
          attackSamples_(static_cast<int64_t>(e.attack * rate) + 1),
          heldSamples_(static_cast<int64_t>(held * rate)),
          decay_(1.0 / e.decay, rate),
          release_(1.0 / e.release, rate) {}
    double Next() {
        double v;
        if (i_ < attackSamples_) {
            v = static_cast<double>(i_) / attackSamples_;
            level_ = v;
        } else if (i_ < heldSamples_) {
            v = env_.sustain + (1.0 - env_.sustain) * decay_.Step();
            level_ = v;
        } else {
            v = level_ * release_.Step();
        }
        ++i_;
        return v;
    }

  private:
    Envelope env_;
    int64_t attackSamples_, heldSamples_, i_ = 0;
    double level_ = 0.0;
    Fall decay_, release_;
};

// Writes one sample into a bus; with looping the position folds back to the start.
struct Bus {
    std::vector<double> samples;
    bool wrap = false;
    void Add(int64_t index, double v) {
        int64_t n = static_cast<int64_t>(samples.size());
        if (wrap) index %= n;
        if (index >= 0 && index < n) samples[static_cast<size_t>(index)] += v;
    }
};

uint32_t NoiseState(uint32_t seed, int64_t i) {
    return Hash(seed, static_cast<uint32_t>(i));
}

void RenderDrum(Bus& bus, const Note& note, int64_t at, double rate, double gain) {
    const double vel = note.velocity / 127.0 * gain;
    const uint32_t seed = Hash(static_cast<uint32_t>(note.start), static_cast<uint32_t>(note.key));
    double length = 0.25;
    switch (note.key) {
        case kKick:
            length = 0.35;
            break;
        case kSnare:
        case kClap:
            length = 0.25;
            break;
        case kClosedHat:
            length = 0.06;
            break;
        case kOpenHat:
            length = 0.3;
            break;
        case kCrash:
            length = 1.6;
            break;
        case kRide:
            length = 0.7;
            break;
        default:
            length = 0.4;
            break;
    }
    const int64_t count = static_cast<int64_t>(length * rate);
    double phase = 0.0, hp = 0.0, lpState = 0.0, prevNoise = 0.0;
    const double hatDecay = note.key == kClosedHat ? 70.0
                            : note.key == kOpenHat ? 14.0
                            : note.key == kRide    ? 9.0
                                                   : 2.6;
    Fall f9(9.0, rate), f28(28.0, rate), f300(300.0, rate), f30(30.0, rate),
        fSnare(note.key == kClap ? 25.0 : 16.0, rate), fHat(hatDecay, rate), f20(20.0, rate),
        f8(8.0, rate);
    for (int64_t i = 0; i < count; ++i) {
        double noise = Signed(NoiseState(seed, i));
        double v = 0.0;
        switch (note.key) {
            case kKick: {
                double f = 48.0 + 110.0 * f28.Step();
                phase += f / rate;
                v = SineTurns(phase) * f9.Step() * 1.1 + noise * 0.15 * f300.Step();
                break;
            }
            case kSnare:
            case kClap: {
                phase += 185.0 / rate;
                lpState += 0.6 * (noise - lpState);
                double body = SineTurns(phase) * f30.Step() * 0.5;
                v = body + lpState * fSnare.Step() * 0.8;
                break;
            }
            case kClosedHat:
            case kOpenHat:
            case kCrash:
            case kRide: {
                // High-passed noise: the difference of successive samples.
                hp = noise - prevNoise;
                prevNoise = noise;
                v = hp * (note.key == kRide ? 0.14 : 0.22) * fHat.Step();
                break;
            }
            default: {  // toms
                double base = note.key >= kHighTom ? 150.0 : 100.0;
                phase += (base + 60.0 * f20.Step()) / rate;
                v = SineTurns(phase) * f8.Step() * 0.9;
                break;
            }
        }
        bus.Add(at + i, v * vel);
    }
}

// The running state of one tone: up to three oscillator phases, a filter and two falls.
struct Voice {
    double dt;  // one period of the note's pitch, in turns per sample
    double rate;
    double p1, p2, p3;
    LowPass filter;
    Fall a, b;
};

// Advances a phase by `step` turns and folds it back into one turn.
double Turn(double& phase, double step) {
    phase += step;
    if (phase >= 1.0) phase -= Floor(phase);
    return phase;
}

// One tone instrument: its envelope, how fast its fall `a` runs (the pulse width, the bell's
// overtones, the filter sweeps) and how it makes one sample at time `t` under envelope `e`.
struct ToneInstrument {
    Instrument instrument;
    Envelope envelope;
    double fallA;
    double (*sample)(Voice& v, double t, double e);
};

constexpr ToneInstrument kToneInstruments[] = {
    {Instrument::PulseLead,
     {0.004, 0.25, 0.55, 0.06},
     3.0,
     [](Voice& v, double t, double) {
         double vib = 1.0 + 0.004 * SineTurns(t * 5.5) * SmoothStep(0.15, 0.4, t);
         Turn(v.p1, v.dt * vib);
         return Pulse(v.p1, v.dt, 0.5 - 0.25 * v.a.Step()) * 0.5;
     }},
    {Instrument::SawLead,
     {0.01, 0.3, 0.6, 0.12},
     14.0,
     [](Voice& v, double t, double e) {
         double vib = 1.0 + 0.005 * SineTurns(t * 5.0) * SmoothStep(0.2, 0.5, t);
         Turn(v.p1, v.dt * vib * 1.003);
         Turn(v.p2, v.dt * vib * 0.997);
         double raw = (Saw(v.p1, v.dt) + Saw(v.p2, v.dt)) * 0.35;
         return v.filter.Run(raw, 900.0 + 4000.0 * e, 0.3, v.rate);
     }},
    {Instrument::Bell,
     {0.003, 0.5, 0.0, 0.4},
     6.0,
     [](Voice& v, double, double) {
         Turn(v.p1, v.dt);
         Turn(v.p2, v.dt * 2.76);
         Turn(v.p3, v.dt * 5.4);
         return SineTurns(v.p1) * 0.6 + SineTurns(v.p2) * 0.25 * v.a.Step() +
                SineTurns(v.p3) * 0.12 * v.b.Step();
     }},
    {Instrument::Pluck,
     {0.002, 0.12, 0.0, 0.06},
     25.0,
     [](Voice& v, double, double) {
         Turn(v.p1, v.dt);
         double raw = Saw(v.p1, v.dt) * 0.5;
         return v.filter.Run(raw, 600.0 + 5000.0 * v.a.Step(), 0.2, v.rate);
     }},
    {Instrument::Bass,
     {0.004, 0.15, 0.6, 0.05},
     14.0,
     [](Voice& v, double, double) {
         Turn(v.p1, v.dt);
         Turn(v.p2, v.dt * 0.5);
         double raw = Saw(v.p1, v.dt) * 0.5 + SineTurns(v.p2) * 0.35;
         return v.filter.Run(raw, 200.0 + 1400.0 * v.a.Step(), 0.45, v.rate);
     }},
    {Instrument::ChipBass,
     {0.003, 0.2, 0.8, 0.03},
     14.0,
     [](Voice& v, double, double) { return Triangle(Turn(v.p1, v.dt)) * 0.8; }},
    {Instrument::Pad,
     {0.35, 1.0, 0.8, 0.6},
     14.0,
     [](Voice& v, double t, double) {
         Turn(v.p1, v.dt * 1.004);
         Turn(v.p2, v.dt * 0.996);
         Turn(v.p3, v.dt * 0.5);
         double raw = (Saw(v.p1, v.dt) + Saw(v.p2, v.dt)) * 0.25 + SineTurns(v.p3) * 0.2;
         return v.filter.Run(raw, 700.0 + 500.0 * SineTurns(t * 0.25), 0.2, v.rate);
     }},
};

// A note of one of the tone instruments (the drums have RenderDrum).
void RenderTone(Bus& bus, const Part& part, const Note& note, int64_t at, double held,
                double rate) {
    const ToneInstrument* sound = nullptr;
    for (const ToneInstrument& candidate : kToneInstruments) {
        if (candidate.instrument == part.instrument) sound = &candidate;
    }
    if (sound == nullptr) return;
    const double hz = KeyToHz(note.key);
    const double vel = note.velocity / 127.0;
    const double tail = sound->envelope.release * 5.0;
    const int64_t count = static_cast<int64_t>((held + tail) * rate);
    // Per-note detune and starting phases from the note's own hash: alive, yet repeatable.
    const uint32_t seed = Hash(static_cast<uint32_t>(note.start), static_cast<uint32_t>(note.key),
                               static_cast<uint32_t>(part.channel));
    Voice voice{hz / rate,
                rate,
                Unit(seed),
                Unit(Hash(seed)),
                Unit(Hash(seed + 1)),
                {},
                {sound->fallA, rate},
                {12.0, rate}};
    EnvelopeRun envelope(sound->envelope, held, rate);
    for (int64_t i = 0; i < count; ++i) {
        const double t = i / rate;
        const double e = envelope.Next();
        if (t > held && e < 1e-4) break;
        bus.Add(at + i, sound->sample(voice, t, e) * e * vel);
    }
}

// Feedback echo over a bus; with looping it runs the bus twice round so the echoes that
// cross the end land at the start.
void ApplyEcho(std::vector<double>& samples, double send, double rate, double beatSeconds,
               bool wrap) {
    const size_t n = samples.size();
    const size_t delay = static_cast<size_t>(beatSeconds * 0.75 * rate);
    if (n <= delay || send <= 0.0) return;
    std::vector<double> dry = samples;
    std::vector<double> line(n, 0.0);  // the echo signal, fed back with loss
    const int passes = wrap ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            size_t j = i >= delay ? i - delay : (wrap ? i + n - delay : n);
            double back = j < n ? line[j] : 0.0;
            line[i] = (dry[i] + back) * 0.45;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        size_t j = i >= delay ? i - delay : (wrap ? i + n - delay : n);
        if (j < n) samples[i] += line[j] * send;
    }
}

double SoftClip(double x) {
    x = Clamp(x, -3.0, 3.0);
    return x * (27.0 + x * x) / (27.0 + 9.0 * x * x);
}

}  // namespace

double SineTurns(double turns) {
    const auto& table = SineTable();
    turns -= Floor(turns);
    double pos = turns * kSineSize;
    int i = static_cast<int>(pos);
    double f = pos - i;
    return table[i] + (table[i + 1] - table[i]) * f;
}

std::vector<double> RenderScore(const Score& score, const RenderOptions& options) {
    const double rate = options.sampleRate;
    const double secondsPerTick = 60.0 / score.beatsPerMinute / kTicksPerBeat;
    const double songSeconds = score.lengthTicks * secondsPerTick;
    const int64_t frames = static_cast<int64_t>(
        (songSeconds + (options.seamlessLoop ? 0.0 : options.tailSeconds)) * rate);

    std::vector<double> left(static_cast<size_t>(frames), 0.0), right = left;
    for (const Part& part : score.parts) {
        Bus bus{std::vector<double>(static_cast<size_t>(frames), 0.0), options.seamlessLoop};
        for (const Note& note : part.notes) {
            int64_t at = static_cast<int64_t>(note.start * secondsPerTick * rate);
            double held = note.length * secondsPerTick;
            if (part.instrument == Instrument::Drums)
                RenderDrum(bus, note, at, rate, 1.0);
            else
                RenderTone(bus, part, note, at, held, rate);
        }
        ApplyEcho(bus.samples, part.echo, rate, 60.0 / score.beatsPerMinute, options.seamlessLoop);
        // Constant-power pan.
        double angle = (part.pan + 1.0) * 0.25;  // quarter turns: 0 .. 0.5 of a half turn
        double gl = SineTurns(0.25 - angle * 0.5) * part.gain;
        double gr = SineTurns(angle * 0.5) * part.gain;
        for (int64_t i = 0; i < frames; ++i) {
            left[static_cast<size_t>(i)] += bus.samples[static_cast<size_t>(i)] * gl;
            right[static_cast<size_t>(i)] += bus.samples[static_cast<size_t>(i)] * gr;
        }
    }

    // Master: soft saturation, a fade over the tail when the song does not loop, then scale
    // so the loudest sample sits at the requested peak.
    if (!options.seamlessLoop) {
        const int64_t fadeStart = static_cast<int64_t>(songSeconds * rate);
        for (int64_t i = fadeStart; i < frames; ++i) {
            double g = 1.0 - static_cast<double>(i - fadeStart) / (frames - fadeStart);
            left[static_cast<size_t>(i)] *= g * g;
            right[static_cast<size_t>(i)] *= g * g;
        }
    }
    double loudest = 1e-9;
    for (int64_t i = 0; i < frames; ++i)
        loudest = std::max(
            {loudest, Abs(left[static_cast<size_t>(i)]), Abs(right[static_cast<size_t>(i)])});
    // Drive the saturation gently: peaks reach about 1.4 before it.
    const double drive = 1.4 / loudest;
    std::vector<double> out;
    out.reserve(static_cast<size_t>(frames) * (options.stereo ? 2 : 1));
    double outPeak = 1e-9;
    for (int64_t i = 0; i < frames; ++i) {
        double l = SoftClip(left[static_cast<size_t>(i)] * drive);
        double r = SoftClip(right[static_cast<size_t>(i)] * drive);
        if (options.stereo) {
            out.push_back(l);
            out.push_back(r);
        } else {
            out.push_back((l + r) * 0.5);
        }
    }
    for (double v : out) outPeak = std::max(outPeak, Abs(v));
    for (double& v : out) v *= options.peak / outPeak;
    return out;
}

}  // namespace gen
