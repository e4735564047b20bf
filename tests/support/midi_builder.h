// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Standard MIDI files made on the spot: a header and track chunks around the events given,
// with as many tracks announced as the test says, true or not.
#pragma once

#include <cstdint>
#include <vector>

#include "util/byte_order.h"

// The meta event that ends every track.
inline const util::ByteVector kEndOfTrack = {0x00, 0xFF, 0x2F, 0x00};

// A file with one header and the given track bodies, each wrapped in its own "MTrk" chunk.
util::ByteVector MidiFile(std::uint16_t format, std::uint16_t announcedTracks,
                          const std::vector<util::ByteVector>& tracks, std::uint16_t division = 96);
// A well-formed file of one track: format 0, one track announced, 96 ticks a beat.
util::ByteVector OneTrackMidiFile(const util::ByteVector& track);
