// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The recording file: what is written reads back record for record, a file cut short reads up
// to its last whole frame, and damage anywhere is refused instead of replayed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/host/replay/recording_file.h"
#include "support/scoped_folders.h"
#include "util/byte_order.h"

namespace {

using replay::ParseRecording;
using replay::Record;
using replay::RecordingWriter;
using replay::Tag;

// Fixture that gives each test its own recording file in the temporary folder and deletes it
// afterwards.
class RecordingFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The run's random seed and the test's name both go into the file name, so different tests
        // of this fixture never write to the same file.
        path_ = (std::filesystem::temp_directory_path() /
                 ("brakmoor_recording_" +
                  std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".rec"))
                    .string();
    }
    // std::remove's result is ignored, so a test that never wrote the file still tears down
    // quietly.
    void TearDown() override { std::remove(path_.c_str()); }

    // What the sample's header says of the machine it was made on.
    static std::vector<replay::MachineFact> SampleMachine() {
        return {{"the soundfont", "/usr/share/sounds/sf2/a.sf2"}, {"the disc (cd/)", "1:2.000s"}};
    }

    // A small game: two shown frames with every kind of record, then the end.
    std::vector<std::uint8_t> WriteSample(bool finish = true) {
        RecordingWriter writer;
        replay::Header header;
        header.layout = PixelLayout::Rgb555;
        header.gameVersion = "9.8";
        header.machine = SampleMachine();
        std::string error;
        EXPECT_TRUE(writer.Open(path_.c_str(), header, error)) << error;
        writer.Flag(Tag::DisplayOpened, true);
        writer.Flag(Tag::WindowCreated, false);
        // Three equal readings in a row: the reader gives them back as one Clock record of 100
        // followed by one SameClock record counting the 2 repeats.
        writer.Calendar(1'700'000'000);
        writer.Clock(100);
        writer.Clock(100);
        writer.Clock(100);
        writer.WindowPoll(1);
        writer.WindowPoll(0);
        // The second key's time is the largest 32-bit value, so the read-back checks that the full
        // width of the time field survives.
        const host::KeyEvent keys[2] = {{0x39, true, 7}, {0xCB, false, 0xFFFFFFFF}};
        writer.Keys(keys, 2);
        // Two empty key reads in a row fold into one NoKeys record with a count of 2, after the
        // Keys record of the call above.
        writer.Keys(nullptr, 0);
        writer.Keys(nullptr, 0);
        // Present closes a shown frame; the two Present calls give the recording its frame count
        // of 2.
        writer.Present();
        writer.Flag(Tag::AudioStarted, true);
        writer.Clock(117);
        // Becomes record 12 of the decoded list, whose value is 1 and whose world and picture
        // fields carry the two hashes.
        writer.Check(1, 0x1122334455667788ull, 0x99AABBCCDDEEFF00ull);
        writer.Present();
        writer.Clock(133);
        // Without Finish the file has no end, and the cut test reads it as cut short; the bytes
        // are read back from disk either way.
        if (finish) writer.Finish(7);
        return ReadFileBytes(path_);
    }

    std::string path_;
};

TEST_F(RecordingFileTest, ReadsBackWhatWasWrittenWithRepeatsFolded) {
    const std::vector<std::uint8_t> bytes = WriteSample();
    const replay::ReadResult read = ParseRecording(bytes.data(), bytes.size());
    ASSERT_TRUE(read.recording) << read.error;
    const replay::Recording& r = *read.recording;
    EXPECT_EQ(r.header.layout, PixelLayout::Rgb555);
    EXPECT_EQ(r.header.gameVersion, "9.8");
    // The written header never set formatVersion, yet the read-back one must carry kFormatVersion.
    EXPECT_EQ(r.header.formatVersion, replay::kFormatVersion);
    EXPECT_EQ(r.header.machine, SampleMachine());
    EXPECT_TRUE(r.finished);
    EXPECT_FALSE(r.cutShort);
    // The status given to Finish comes back here, not as an entry in the decoded records.
    EXPECT_EQ(r.exitStatus, 7);
    EXPECT_EQ(r.frames, 2u);

    struct Expected {
        Tag tag;
        std::uint64_t value;
    };
    // Fifteen records for seventeen writer calls: the three clock readings become two records and
    // the three key reads become two, while the two different window polls stay separate.
    const std::vector<Expected> expected = {
        {Tag::DisplayOpened, 1}, {Tag::WindowCreated, 0}, {Tag::Calendar, 1'700'000'000},
        {Tag::Clock, 100},       {Tag::SameClock, 2},     {Tag::WindowPoll, 1},
        {Tag::WindowPoll, 0},    {Tag::Keys, 0},          {Tag::NoKeys, 2},
        {Tag::Present, 0},       {Tag::AudioStarted, 1},  {Tag::Clock, 117},
        {Tag::Check, 1},         {Tag::Present, 0},       {Tag::Clock, 133},
    };
    const std::vector<Record> records = replay::DecodeRecords(r);
    ASSERT_EQ(records.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(records[i].tag, expected[i].tag) << "record " << i;
        EXPECT_EQ(records[i].value, expected[i].value) << "record " << i;
    }
    // This Keys record has value 0 in the list above; its events come back in the keys field
    // instead, each with scan code, state and time intact.
    const Record& keys = records[7];
    ASSERT_EQ(keys.keys.size(), 2u);
    EXPECT_EQ(keys.keys[0].scanCode, 0x39);
    EXPECT_TRUE(keys.keys[0].down);
    EXPECT_EQ(keys.keys[0].timeMs, 7u);
    EXPECT_EQ(keys.keys[1].scanCode, 0xCB);
    EXPECT_FALSE(keys.keys[1].down);
    EXPECT_EQ(keys.keys[1].timeMs, 0xFFFFFFFFu);
    EXPECT_EQ(records[12].world, 0x1122334455667788ull);
    EXPECT_EQ(records[12].picture, 0x99AABBCCDDEEFF00ull);
}

// Whatever ends the game, each shown frame is on disk already: every cut of the file after
// its header reads as a recording cut short, holding exactly the whole frames before the cut.
TEST_F(RecordingFileTest, AFileCutAnywhereAfterItsHeaderKeepsItsWholeFrames) {
    const std::vector<std::uint8_t> bytes = WriteSample();
    const replay::ReadResult full = ParseRecording(bytes.data(), bytes.size());
    ASSERT_TRUE(full.recording);
    // Each machine fact costs its name, its value and two separator bytes, as Built::Header writes
    // a fact with '=' and a line end: 13 + 27 + 2 and 14 + 8 + 2, so 66 bytes for the sample.
    std::size_t machineBytes = 0;
    for (const replay::MachineFact& fact : SampleMachine()) {
        machineBytes += fact.name.size() + fact.value.size() + 2;
    }
    // Magic 8, format version 2, pixel layout 2, the game version's length 1 and its 3 characters,
    // the machine length 4, the facts, then a 4-byte check sum: 90 bytes for the sample.
    const std::size_t headerSize = 8 + 2 + 2 + 1 + 3 + 4 + machineBytes + 4;
    std::uint32_t framesSeen = 0;
    // The cuts run from the header's end up to one byte short of the whole file, so every one of
    // them must read as a recording cut short.
    for (std::size_t cut = headerSize; cut < bytes.size(); ++cut) {
        const replay::ReadResult read = ParseRecording(bytes.data(), cut);
        ASSERT_TRUE(read.recording) << "cut at " << cut << ": " << read.error;
        const replay::Recording& r = *read.recording;
        EXPECT_TRUE(r.cutShort) << "cut at " << cut;
        EXPECT_GE(r.frames, framesSeen) << "cut at " << cut;
        framesSeen = r.frames;
        const std::vector<Record> records = replay::DecodeRecords(r);
        // Decoded anew for each cut; the cut's records must be a prefix of this list.
        const std::vector<Record> fullRecords = replay::DecodeRecords(*full.recording);
        ASSERT_LE(records.size(), fullRecords.size());
        if (!records.empty()) {
            // A cut recording is kept only up to its last shown frame, so whatever it holds ends
            // with a Present and the closing Clock(133) never appears.
            EXPECT_EQ(records.back().tag, Tag::Present) << "cut at " << cut;
        }
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].tag, fullRecords[i].tag);
            EXPECT_EQ(records[i].value, fullRecords[i].value);
        }
    }
    // The last cuts lose only what follows the second Present, so both frames survive them.
    EXPECT_EQ(framesSeen, 2u);

    // A recording that was never finished (the program died) reads the same way.
    const std::vector<std::uint8_t> unfinished = WriteSample(false);
    const replay::ReadResult read = ParseRecording(unfinished.data(), unfinished.size());
    ASSERT_TRUE(read.recording);
    EXPECT_TRUE(read.recording->cutShort);
    EXPECT_EQ(read.recording->frames, 2u);
}

// A cut is accepted but a changed byte never is: each byte, header or chunk, is flipped in its low
// bit, its high bit and all eight bits, and every copy must be refused with a message.
TEST_F(RecordingFileTest, AnyOneByteChangedIsRefused) {
    const std::vector<std::uint8_t> bytes = WriteSample();
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        for (std::uint8_t flip : {0x01, 0x80, 0xFF}) {
            std::vector<std::uint8_t> damaged = bytes;
            damaged[at] ^= flip;
            const replay::ReadResult read = ParseRecording(damaged.data(), damaged.size());
            EXPECT_FALSE(read.recording) << "byte " << at << " xor " << int{flip};
            EXPECT_FALSE(read.error.empty());
        }
    }
}

// Builds a file from a header and raw chunks, each chunk framed correctly unless told.
struct Built {
    std::vector<std::uint8_t> bytes;

    void U16(std::uint16_t v) { util::AppendLe16(bytes, v); }
    void U32(std::uint32_t v) { util::AppendLe32(bytes, v); }
    // A header of `version`'s layout: from version 2 on with a description of the machine.
    Built& Header(std::uint16_t version = replay::kFormatVersion, std::uint16_t layout = 0) {
        // Offsets of the header: version at 8 and 9, layout at 10 and 11, the game version's
        // length at 12 and its one character at 13; from version 2 the machine length sits at 14
        // to 17.
        bytes.assign(replay::kMagic, replay::kMagic + 8);
        U16(version);
        U16(layout);
        bytes.push_back(1);
        bytes.push_back('1');
        // Versions 0 and 1 both get no machine description, so their headers end after the game
        // version.
        if (version > 1) {
            const std::string machine = "the music source=wav\n";
            U32(static_cast<std::uint32_t>(machine.size()));
            bytes.insert(bytes.end(), machine.begin(), machine.end());
        }
        // The check sum covers every header byte before it, magic included: a version 1 header is
        // 18 bytes, a later one 43 with its 21-byte machine line.
        U32(replay::Crc32(bytes.data(), bytes.size()));
        return *this;
    }
    // A chunk is its length, the length's bitwise complement, the records, then the check sum of
    // the records alone; an empty vector gives a chunk of length 0.
    Built& Chunk(const std::vector<std::uint8_t>& records) {
        const auto length = static_cast<std::uint32_t>(records.size());
        U32(length);
        U32(~length);
        bytes.insert(bytes.end(), records.begin(), records.end());
        U32(replay::Crc32(records.data(), records.size()));
        return *this;
    }
};

// The bytes are taken by value, so the caller's vector stays as it was.
std::vector<std::uint8_t> Damage(std::vector<std::uint8_t> bytes, std::size_t at,
                                 std::uint8_t flip) {
    bytes[at] ^= flip;
    return bytes;
}

TEST(RecordingFileRefusal, SaysWhatIsWrong) {
    // Five bytes that the frames-after-the-end case puts in a chunk of their own, so that a
    // further chunk follows them.
    const std::uint8_t end[] = {9, 0, 0, 0, 0};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    // A valid header followed only by a chunk length one past kMaxChunkBytes and its matching
    // complement, with no records: the length alone must be refused, before any body is looked
    // for.
    std::vector<std::uint8_t> hugeChunk = Built().Header().bytes;
    for (std::uint32_t v : {replay::kMaxChunkBytes + 1, ~(replay::kMaxChunkBytes + 1)}) {
        // Written low byte first, one byte per step of the shift.
        for (int i = 0; i < 4; ++i) hugeChunk.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // Each Damage case flips a header field yet expects the check sum message, so the sum is
    // checked before the fields it covers: offset 8 of a version 1 header turns version 1 into 0,
    // and offset 12 turns the game version length 1 into 33. The five one-record chunks, 13 bytes
    // each, give that longer length enough bytes, so the reader meets a wrong sum rather than a
    // file that stops inside its header.
    const std::vector<Case> cases = {
        {"empty file", {}, "too short"},
        {"random bytes", {0x12, 0x9A, 0x00, 0xFF, 0x42, 0x42, 0x17, 0x80, 0x01}, "not a Brakmoor"},
        {"header cut short",
         {'B', 'R', 'K', 'M', 'R', 'P', 'L', 'Y', 1},
         "stops inside its header"},
        {"other format version", Built().Header(3).bytes, "format version 3"},
        {"no format version", Built().Header(0).bytes, "format version 0"},
        {"format version damaged", Damage(Built().Header().bytes, 9, 0x01),
         "header does not match its check sum"},
        {"version 1's format version damaged", Damage(Built().Header(1).bytes, 8, 0x01),
         "header does not match its check sum"},
        {"machine description's length damaged", Damage(Built().Header().bytes, 17, 0x01),
         "header does not match its check sum"},
        {"game version's length damaged",
         Damage(Built().Header(1).Chunk({10}).Chunk({10}).Chunk({10}).Chunk({10}).Chunk({10}).bytes,
                12, 0x20),
         "header does not match its check sum"},
        {"unknown pixel layout", Built().Header(1, 7).bytes, "pixel layout"},
        {"chunk beyond the size limit", hugeChunk, "length is not valid"},
        {"unknown record", Built().Header().Chunk({42}).bytes, "record is not valid"},
        {"window event out of range", Built().Header().Chunk({3, 6}).bytes, "record is not valid"},
        {"flag out of range", Built().Header().Chunk({5, 2}).bytes, "record is not valid"},
        {"keys beyond the chunk", Built().Header().Chunk({4, 9, 0, 0x39, 1}).bytes,
         "record is not valid"},
        {"empty run", Built().Header().Chunk({11, 0, 0, 0, 0}).bytes, "record is not valid"},
        {"clock repeat before a reading", Built().Header().Chunk({12, 1, 0, 0, 0}).bytes,
         "clock repeat"},
        {"records after the end", Built().Header().Chunk({9, 0, 0, 0, 0, 10}).bytes,
         "follow the end"},
        {"frames after the end",
         Built().Header().Chunk({std::begin(end), std::end(end)}).Chunk({10}).bytes,
         "follow the end"},
    };
    // Messages are matched as substrings, so each case names only its telling part.
    for (const Case& c : cases) {
        const replay::ReadResult read = ParseRecording(c.bytes.data(), c.bytes.size());
        EXPECT_FALSE(read.recording) << c.name;
        EXPECT_NE(read.error.find(c.message), std::string::npos)
            << c.name << ": \"" << read.error << "\"";
    }
}

// A device, a pipe or a folder is refused before anything is read from it, and so is a file
// too large to be a recording: none can make the replay wait or fill the memory.
TEST(RecordingFileRefusal, WhatIsNotARegularFileOrTooLargeIsRefusedAtOnce) {
    // One folder per process id holds the pipe and the large file; remove_all at the end clears
    // both.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("brakmoor_rec_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string pipe = (folder / "pipe.rec").string();
    // mkfifo fails on a path that already exists, so the assertion needs the folder free of an old
    // pipe.rec.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string huge = (folder / "huge.rec").string();
    // The expected message is about size, not content, so the size must be checked before any of
    // the file's bytes are parsed.
    std::ofstream(huge).put('B');
    std::filesystem::resize_file(huge, replay::kMaxRecordingBytes + 1);  // sparse: no disk used
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        {"/dev/zero", "not a regular file"},
        {"/dev/urandom", "not a regular file"},
        {pipe, "not a regular file"},  // with no writer: opening it must not wait
        {folder.string(), "not a regular file"},
        {huge, "larger than 32 MiB"},
    };
    for (const auto& c : cases) {
        // Unlike ParseRecording, this opens the path itself, so the kind and size checks happen
        // here.
        const replay::ReadResult read = replay::ReadRecordingFile(c.path.c_str());
        EXPECT_FALSE(read.recording) << c.path;
        EXPECT_NE(read.error.find(c.message), std::string::npos) << c.path << ": " << read.error;
    }
    std::filesystem::remove_all(folder);
}

// Recordings made before the header described the machine still replay.
TEST(RecordingFileVersions, AVersionOneRecordingStillReads) {
    // A version 1 header has no machine length, so the reader must choose the header's layout from
    // its version; the machine list then comes back empty.
    const std::vector<std::uint8_t> bytes = Built().Header(1).Chunk({1, 100, 0, 0, 0, 10}).bytes;
    const replay::ReadResult read = ParseRecording(bytes.data(), bytes.size());
    ASSERT_TRUE(read.recording) << read.error;
    EXPECT_EQ(read.recording->header.formatVersion, 1);
    EXPECT_TRUE(read.recording->header.machine.empty());
    EXPECT_EQ(read.recording->frames, 1u);
}

// Facts are compared by name, not position, and only the first recorded fact that differs is
// named: with two facts changed here, only the soundfont is reported, and a recorded fact missing
// here shows as (nothing).
TEST(MachineDifferenceTest, NamesTheFirstFactThatDiffers) {
    const std::vector<replay::MachineFact> recorded = {
        {"the game data", "1234"}, {"the soundfont", "/a.sf2"}, {"the disc", "1:2.000s"}};
    const struct {
        const char* what;
        std::vector<replay::MachineFact> here;
        std::string difference;
    } cases[] = {
        {"the same machine", recorded, ""},
        {"the same in another order", {recorded[2], recorded[0], recorded[1]}, ""},
        {"the soundfont hidden",
         {recorded[0], {"the soundfont", "none"}, {"the disc", "none"}},
         "the soundfont: \"/a.sf2\" when recorded, \"none\" here"},
        {"a fact this machine does not give",
         {recorded[0], recorded[1]},
         "the disc: \"1:2.000s\" when recorded, (nothing) here"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(replay::FirstMachineDifference(recorded, c.here), c.difference) << c.what;
    }
    // An empty recorded list, as a version 1 recording reads, reports no difference whatever this
    // machine gives.
    EXPECT_EQ(replay::FirstMachineDifference({}, recorded), "") << "a version 1 recording";
}

// The error must contain the path itself, so the message tells which file could not be opened.
TEST(RecordingFileRefusal, AMissingFileNamesTheFile) {
    const replay::ReadResult read = replay::ReadRecordingFile("/nonexistent/dir/game.rec");
    EXPECT_FALSE(read.recording);
    EXPECT_NE(read.error.find("/nonexistent/dir/game.rec"), std::string::npos);
}

}  // namespace
