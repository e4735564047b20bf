// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "midi_writer.h"

#include <algorithm>

#include "util/byte_order.h"

namespace gen {

namespace {

// Writes v in seven-bit groups, most significant first, with the top bit set on every byte except
// the last. For example, 200 becomes 0x81 0x48.
void PutVarLen(Bytes& out, uint32_t v) {
    uint8_t buffer[5];
    int n = 0;
    buffer[n++] = static_cast<uint8_t>(v & 0x7F);
    while ((v >>= 7) != 0) buffer[n++] = static_cast<uint8_t>((v & 0x7F) | 0x80);
    while (n > 0) out.push_back(buffer[--n]);
}

struct Event {
    int64_t tick;
    int order;  // at the same tick: note-offs before controller set-up before note-ons
    Bytes bytes;
};

Bytes TrackChunk(std::vector<Event> events, int64_t endTick) {
    // Sorts by tick, then by order. stable_sort keeps same-tick events of equal order, such as the
    // three controllers, in the order they were added.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    Bytes body;
    int64_t now = 0;
    for (const Event& e : events) {
        // Times in the file are deltas from the previous event.
        PutVarLen(body, static_cast<uint32_t>(e.tick - now));
        now = e.tick;
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    // The end-of-track event is pushed out to endTick, so all tracks end together. The max keeps
    // the delta from going negative.
    PutVarLen(body, static_cast<uint32_t>(std::max<int64_t>(0, endTick - now)));
    body.insert(body.end(), {0xFF, 0x2F, 0x00});  // end of track
    Bytes chunk{'M', 'T', 'r', 'k'};
    util::AppendBe32(chunk, static_cast<uint32_t>(body.size()));
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

Bytes MetaText(uint8_t type, const std::string& text) {
    Bytes b{0xFF, type};
    PutVarLen(b, static_cast<uint32_t>(text.size()));
    b.insert(b.end(), text.begin(), text.end());
    return b;
}

}  // namespace

Bytes EncodeMidi(const Score& score) {
    // The last note-off, so every track ends together after the final chord has sounded.
    int64_t endTick = score.lengthTicks;
    // endTick is the larger of the score's length and the end of its last-ending note.
    for (const Part& part : score.parts)
        for (const Note& n : part.notes) endTick = std::max(endTick, n.start + n.length);

    Bytes out{'M', 'T', 'h', 'd'};
    util::AppendBe32(out, 6);
    out.insert(out.end(), {0x00, 0x01});  // format 1
    // One track per part, plus the tempo track.
    uint32_t trackCount = static_cast<uint32_t>(score.parts.size() + 1);
    util::AppendBe16(out, static_cast<uint16_t>(trackCount));
    util::AppendBe16(out, static_cast<uint16_t>(kTicksPerBeat));

    // Tempo track: name, time signature, tempo.
    std::vector<Event> tempo;
    tempo.push_back({0, 0, MetaText(0x03, score.title)});
    tempo.push_back({0, 1, Bytes{0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08}});
    // Tempo in microseconds per beat, rounded: 120 beats per minute gives 500000. It is written
    // below as three big-endian bytes.
    uint32_t microsPerBeat = static_cast<uint32_t>(60000000.0 / score.beatsPerMinute + 0.5);
    tempo.push_back(
        {0, 2,
         Bytes{0xFF, 0x51, 0x03, static_cast<uint8_t>(microsPerBeat >> 16),
               static_cast<uint8_t>(microsPerBeat >> 8), static_cast<uint8_t>(microsPerBeat)}});
    Bytes tempoChunk = TrackChunk(std::move(tempo), endTick);
    out.insert(out.end(), tempoChunk.begin(), tempoChunk.end());

    for (const Part& part : score.parts) {
        const uint8_t ch = static_cast<uint8_t>(part.channel & 0x0F);
        std::vector<Event> events;
        events.push_back({0, 1, MetaText(0x03, part.name)});
        // The drum channel gets no program change.
        if (part.channel != kDrumChannel)
            events.push_back({0, 2,
                              Bytes{static_cast<uint8_t>(0xC0 | ch),
                                    static_cast<uint8_t>(part.program & 0x7F)}});
        // Gain 0 gives volume 60 and gain 1 gives 120. Pan -1, 0 and 1 give 1, 64 and 127. Echo 0
        // gives reverb 40.
        int volume = std::clamp(static_cast<int>(60.0 + part.gain * 60.0 + 0.5), 1, 127);
        int pan = std::clamp(static_cast<int>(64.0 + part.pan * 63.0 + 0.5), 0, 127);
        int reverb = std::clamp(static_cast<int>(40.0 + part.echo * 60.0 + 0.5), 0, 127);
        events.push_back(
            {0, 3, Bytes{static_cast<uint8_t>(0xB0 | ch), 7, static_cast<uint8_t>(volume)}});
        events.push_back(
            {0, 3, Bytes{static_cast<uint8_t>(0xB0 | ch), 10, static_cast<uint8_t>(pan)}});
        events.push_back(
            {0, 3, Bytes{static_cast<uint8_t>(0xB0 | ch), 91, static_cast<uint8_t>(reverb)}});
        for (const Note& n : part.notes) {
            uint8_t key = static_cast<uint8_t>(std::clamp(n.key, 0, 127));
            // Velocity is kept at 1 or more, since a note-on with velocity 0 counts as a note-off.
            uint8_t vel = static_cast<uint8_t>(std::clamp(n.velocity, 1, 127));
            events.push_back({n.start, 4, Bytes{static_cast<uint8_t>(0x90 | ch), key, vel}});
            // Note-offs carry order 0. A note that ends on the tick where another of the same key
            // starts is therefore released before the new one sounds, instead of cutting it.
            events.push_back(
                {n.start + n.length, 0, Bytes{static_cast<uint8_t>(0x80 | ch), key, 0x40}});
        }
        Bytes chunk = TrackChunk(std::move(events), endTick);
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

}  // namespace gen
