// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/midi_builder.h"

util::ByteVector MidiFile(std::uint16_t format, std::uint16_t announcedTracks,
                          const std::vector<util::ByteVector>& tracks, std::uint16_t division) {
    util::ByteVector out;
    util::AppendId(out, "MThd");
    // The header's data is always 6 bytes: the format, the announced track count and the division,
    // each 16-bit big-endian.
    util::AppendBe32(out, 6);
    for (std::uint16_t field : {format, announcedTracks, division}) util::AppendBe16(out, field);
    for (const util::ByteVector& body : tracks) {
        util::AppendId(out, "MTrk");
        // Each chunk's length is its body's byte count, and bodies are written as given, so
        // announcedTracks may differ from tracks.size().
        util::AppendBe32(out, static_cast<std::uint32_t>(body.size()));
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}

util::ByteVector OneTrackMidiFile(const util::ByteVector& track) {
    // Uses the default division of 96 ticks a beat.
    return MidiFile(0, 1, {track});
}
