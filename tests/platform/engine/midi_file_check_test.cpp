// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/engine/midi_file_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/midi_builder.h"
#include "support/music_test_support.h"

namespace {

using platform::CheckStandardMidiFile;
using platform::MidiFileProblem;
using Bytes = std::vector<std::uint8_t>;

// Appends the end-of-track event so that a list of events becomes a complete track body. Cases
// that pass raw braces skip it, so the faulty event is the last thing in the chunk.
Bytes Track(Bytes events) {
    events.insert(events.end(), kEndOfTrack.begin(), kEndOfTrack.end());
    return events;
}

// One file that must be refused, with the problem the check must name for it.
struct BadCase {
    const char* what;
    Bytes file;
    MidiFileProblem expected;
};

TEST(MidiFileCheckTest, RefusesMalformedFilesWithTheirProblem) {
    // `Track` ends with the end-of-track event, so the last byte popped comes from it, while the
    // chunk length that `MidiFile` wrote still counts that byte.
    Bytes cutTrack = MidiFile(0, 1, {Track({0x00, 0x90, 0x3C, 0x40})});
    cutTrack.pop_back();  // the chunk now claims one byte more than the file holds
    // The header declares two tracks. After the first comes a junk chunk holding one byte of data,
    // so the second track is never found, even though bytes follow.
    Bytes junkThenNothing = MidiFile(1, 2, {Track({})});
    junkThenNothing.insert(junkThenNothing.end(), {'J', 'u', 'n', 'k', 0, 0, 0, 1, 0});
    // A 10-byte header is too short to be MIDI at all, while a complete header declaring length 7
    // is a bad header. In the five-byte delta, four bytes have the top bit set, longer than the
    // four bytes a variable-length quantity may use.
    const std::vector<BadCase> cases = {
        {"empty", {}, MidiFileProblem::NotMidi},
        {"text",
         {'n', 'o', 't', ' ', 'a', ' ', 'm', 'i', 'd', 'i', ' ', 'f', 'i', 'l', 'e'},
         MidiFileProblem::NotMidi},
        {"header cut short", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0}, MidiFileProblem::NotMidi},
        {"long header",
         {'M', 'T', 'h', 'd', 0, 0, 0, 7, 0, 0, 0, 1, 0, 96, 0},
         MidiFileProblem::BadHeader},
        {"format 3", MidiFile(3, 1, {Track({})}), MidiFileProblem::BadHeader},
        {"no tracks", MidiFile(0, 0, {}), MidiFileProblem::BadHeader},
        {"division 0", MidiFile(0, 1, {Track({})}, 0), MidiFileProblem::BadHeader},
        {"SMPTE division", MidiFile(0, 1, {Track({})}, 0xE728), MidiFileProblem::SmpteDivision},
        {"track missing", MidiFile(1, 2, {Track({})}), MidiFileProblem::MissingTrack},
        {"only junk after track 1", junkThenNothing, MidiFileProblem::MissingTrack},
        {"track past end", cutTrack, MidiFileProblem::ChunkPastEnd},
        {"five-byte delta", MidiFile(0, 1, {Track({0x81, 0x81, 0x81, 0x81, 0x01, 0xC0, 0x00})}),
         MidiFileProblem::BadDeltaTime},
        {"data byte first", MidiFile(0, 1, {Track({0x00, 0x3C, 0x40})}),
         MidiFileProblem::NoRunningStatus},
        {"song position", MidiFile(0, 1, {Track({0x00, 0xF2, 0x00, 0x00})}),
         MidiFileProblem::IllegalStatus},
        {"clock byte", MidiFile(0, 1, {Track({0x00, 0xF8})}), MidiFileProblem::IllegalStatus},
        {"status as data", MidiFile(0, 1, {Track({0x00, 0x90, 0x3C, 0x90})}),
         MidiFileProblem::BadDataByte},
        {"tempo of 2 bytes", MidiFile(0, 1, {Track({0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1})}),
         MidiFileProblem::BadMetaEvent},
        {"end of track with data", MidiFile(0, 1, {{0x00, 0xFF, 0x2F, 0x01, 0x00}}),
         MidiFileProblem::BadMetaEvent},
        {"note cut by chunk end", MidiFile(0, 1, {{0x00, 0x90, 0x3C}}),
         MidiFileProblem::EventPastTrackEnd},
        {"meta longer than track", MidiFile(0, 1, {{0x00, 0xFF, 0x01, 0x7F, 'a'}}),
         MidiFileProblem::EventPastTrackEnd},
        {"sysex longer than track", MidiFile(0, 1, {{0x00, 0xF0, 0x05, 0x7E, 0xF7}}),
         MidiFileProblem::EventPastTrackEnd},
    };
    // Called without a summary pointer; only the problem is compared.
    for (const BadCase& c : cases) {
        EXPECT_EQ(CheckStandardMidiFile(c.file.data(), c.file.size()), c.expected) << c.what;
    }
}

TEST(MidiFileCheckTest, AcceptsSoundFilesAndMeasuresTheSong) {
    // Running status carried over a meta event and a system exclusive message; a junk chunk
    // between tracks; trailing bytes after the end-of-track event and after the last track.
    const Bytes track1 = {0x00, 0x90, 0x3C, 0x40, 0x60, 0x3C, 0x00, 0x00, 0xFF, 0x01,
                          0x01, 'x',  0x00, 0x3E, 0x40, 0x00, 0xF0, 0x02, 0x7E, 0xF7,
                          0x83, 0x00, 0x3E, 0x00, 0x00, 0xFF, 0x2F, 0x00, 0x2A};
    Bytes file = MidiFile(1, 2, {track1});
    // A junk chunk of two data bytes sits between the tracks and must be skipped over, not
    // refused.
    file.insert(file.end(), {'J', 'u', 'n', 'k', 0, 0, 0, 2, 1, 2});
    const Bytes track2 = Track({0x81, 0x00, 0xC1, 0x05});
    // The length is written as three zero bytes and one byte, which holds only while `track2` is
    // under 256 bytes.
    file.insert(file.end(),
                {'M', 'T', 'r', 'k', 0, 0, 0, static_cast<std::uint8_t>(track2.size())});
    file.insert(file.end(), track2.begin(), track2.end());
    // A trailing byte after the last track must be tolerated.
    file.push_back(0x00);

    platform::MidiFileSummary summary;
    ASSERT_EQ(CheckStandardMidiFile(file.data(), file.size(), &summary), MidiFileProblem::None);
    EXPECT_EQ(summary.format, 1);
    EXPECT_EQ(summary.trackCount, 2);
    EXPECT_EQ(summary.ticksPerQuarter, 96);
    // Track 1's deltas are 0x60, which is 96, and 0x83 0x00, which is 3×128 = 384 = 0x180, summing
    // to 480. Track 2's 0x81 0x00 is 128, so the longer track gives 480.
    EXPECT_EQ(summary.totalTicks, 0x60u + 0x180u);  // the longer of the two tracks

    const Bytes song = MakeSong(3);
    ASSERT_EQ(CheckStandardMidiFile(song.data(), song.size(), &summary), MidiFileProblem::None);
    EXPECT_EQ(summary.totalTicks, 3u * 96u);
}

TEST(MidiFileCheckTest, NeverReadsPastAnyCutOfAValidFile) {
    // Every prefix of a sound file is checked from a buffer of exactly that size; the address
    // sanitizer turns any read past it into a failure.
    const Bytes song = MakeSong(4);
    for (std::size_t size = 0; size < song.size(); ++size) {
        // Each prefix is copied into its own vector so that the buffer ends exactly at `size`;
        // size 0 gives an empty buffer.
        std::vector<std::uint8_t> prefix(song.begin(), song.begin() + static_cast<long>(size));
        // No proper prefix of the song may pass the check, because its header or chunk lengths
        // then count bytes that were cut off.
        EXPECT_NE(CheckStandardMidiFile(prefix.data(), prefix.size()), MidiFileProblem::None)
            << size;
    }
}

}  // namespace
