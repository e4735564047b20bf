// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// A strict reader of Standard MIDI File structure. The synthesizer's own loader trusts its
// input more than a game should, so every file passes through here before it is handed over.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

enum class MidiFileProblem {
    None,
    NotMidi,            // no "MThd" header, or the header is cut short
    BadHeader,          // unknown format, no tracks, or a zero division
    SmpteDivision,      // time counted in SMPTE frames, which the synthesizer cannot play
    MissingTrack,       // fewer "MTrk" chunks than the header announces
    ChunkPastEnd,       // a chunk claims more bytes than the file holds
    BadDeltaTime,       // a variable-length number longer than four bytes
    NoRunningStatus,    // a data byte where a status byte is needed
    IllegalStatus,      // a system common or real-time status byte inside a track
    BadDataByte,        // a channel message's data byte has its top bit set
    BadMetaEvent,       // a meta event whose length does not fit its type
    EventPastTrackEnd,  // an event runs past the end of its track chunk
};

struct MidiFileSummary {
    int format = 0;
    int trackCount = 0;
    int ticksPerQuarter = 0;
    // The tick of the latest event (end-of-track included) over all tracks.
    std::uint32_t totalTicks = 0;
};

// Checks `size` bytes at `data`. Reads nothing outside them. Fills `summary` when it is given
// and the file is sound.
MidiFileProblem CheckStandardMidiFile(const std::uint8_t* data, std::size_t size,
                                      MidiFileSummary* summary = nullptr);

}  // namespace platform
