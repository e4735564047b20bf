// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The MIDI song: a Standard MIDI File of several tracks with General MIDI programs and drums
// on channel 10, one to two minutes long.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "data_readers.h"
#include "support/test_host_fixture.h"

namespace {

TEST(MidiSongFile, IsAWellFormedMultiTrackSong) {
    auto midi = datatest::ReadMidi(RunDir() + "/sfx/Cccool.sfq");
    ASSERT_TRUE(midi.has_value()) << "Cccool.sfq does not parse as a Standard MIDI File";
    EXPECT_EQ(midi->format, 1);
    EXPECT_GE(midi->trackCount, 3);
    EXPECT_EQ(midi->tracksRead, midi->trackCount);
    EXPECT_GT(midi->division, 0);
    EXPECT_TRUE(midi->everyTrackEnded);
    EXPECT_TRUE(midi->everyNoteClosed);
    EXPECT_GE(midi->seconds, 60.0);
    EXPECT_LE(midi->seconds, 120.0);
}

TEST(MidiSongFile, HasProgrammedVoicesAndDrumsOnChannelTen) {
    auto midi = datatest::ReadMidi(RunDir() + "/sfx/Cccool.sfq");
    ASSERT_TRUE(midi.has_value());
    std::set<int> melodicChannels, programmed;
    int drumHits = 0;
    for (const auto& n : midi->notes) {
        if (n.channel == 9)
            ++drumHits;
        else
            melodicChannels.insert(n.channel);
        EXPECT_GT(n.offTick, n.onTick) << "a note without length";
    }
    for (const auto& [channel, program] : midi->programs) programmed.insert(channel);
    EXPECT_GT(drumHits, 50);
    EXPECT_GE(melodicChannels.size(), 3u);
    for (int channel : melodicChannels)
        EXPECT_TRUE(programmed.count(channel)) << "channel " << channel + 1 << " has no program";
}

}  // namespace
