// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The recording file: everything the host gave the game, frame by frame, with check values.
//
// Layout (little-endian):
//   header  "BRKMRPLY", u16 format version, u16 pixel layout (0 = 5-6-5, 1 = 5-5-5),
//           u8 length + that many bytes of the game's version,
//           from version 2: u32 length + that many bytes of the recording machine's
//           description, lines of "name=value\n",
//           u32 CRC-32 of all of the above
//   chunks  u32 length, u32 the length's complement, the records, u32 CRC-32 of the records
// The records, one after the other across the chunks, are each a tag byte and its fields.
// A chunk is written whenever a frame is shown (and when one grows large), so a file cut
// short loses at most the frame in progress. A finished recording ends with the End record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/host.h"

namespace replay {

inline constexpr char kMagic[8] = {'B', 'R', 'K', 'M', 'R', 'P', 'L', 'Y'};
// The version written; version 1 (without the machine's description) is read too.
inline constexpr std::uint16_t kFormatVersion = 2;
inline constexpr std::uint16_t kOldestFormatVersion = 1;
// Bounds that keep a damaged file from asking for absurd amounts of memory. A replay holds the
// records' own bytes (at most kMaxRecordingBytes, about eight hours of play) and one chunk
// being read; a larger file is refused before it is read.
inline constexpr std::uint32_t kMaxChunkBytes = 1u << 20;
inline constexpr std::size_t kMaxRecordingBytes = std::size_t{32} << 20;
inline constexpr std::size_t kMaxKeysPerRead = 4096;
inline constexpr std::size_t kMaxVersionBytes = 255;
inline constexpr std::uint32_t kMaxMachineBytes = 1u << 16;
// A chunk is written out at the latest once it holds this much.
inline constexpr std::size_t kFlushBytes = 1u << 16;

enum class Tag : std::uint8_t {
    Clock = 1,          // u32 milliseconds
    Calendar = 2,       // i64 seconds
    WindowPoll = 3,     // u8: 0 nothing pending, 1 activated, 2 deactivated, 3 close request
    Keys = 4,           // u16 count, then count times (u8 scan code, u8 down, u32 time)
    DisplayOpened = 5,  // u8 0/1
    WindowCreated = 6,  // u8 0/1
    AudioStarted = 7,   // u8 0/1
    Check = 8,          // u32 frame, u64 world hash, u64 picture hash
    End = 9,            // i32 the game's exit status
    Present = 10,       // a frame was shown
    NoKeys = 11,        // u32 count: that many key reads in a row found nothing
    SameClock = 12,     // u32 count: that many clock readings in a row repeated the last one
};

struct Record {
    Tag tag = Tag::Clock;
    std::uint64_t value = 0;  // the reading, result, window event, frame or count
    std::uint64_t world = 0;
    std::uint64_t picture = 0;
    std::vector<host::KeyEvent> keys;
};

// One thing besides the input that shapes a game on the machine it is played on (the game's
// data, the soundfont, the disc, the music source), by name, with its value there.
struct MachineFact {
    std::string name;
    std::string value;
    bool operator==(const MachineFact&) const = default;
};

struct Header {
    std::uint16_t formatVersion = kFormatVersion;
    PixelLayout layout = PixelLayout::Rgb565;
    std::string gameVersion;
    std::vector<MachineFact> machine;  // empty in a version 1 recording
};

// The first fact of `recorded` that `here` gives another value (or lacks), in words: "the
// soundfont: \"/a.sf2\" when recorded, \"\" here"; "" when every fact is the same.
std::string FirstMachineDifference(const std::vector<MachineFact>& recorded,
                                   const std::vector<MachineFact>& here);

// A whole recording as read. Of a recording cut short, the records up to its last whole
// shown frame.
struct Recording {
    Header header;
    // The records as the file holds them, one after the other without the chunks' framing
    // and without the End record; DecodeRecord reads them one at a time.
    std::vector<std::uint8_t> records;
    std::uint32_t frames = 0;  // Present records among them
    bool finished = false;     // the End record was read
    std::int32_t exitStatus = 0;
    bool cutShort = false;  // the file stops inside a chunk or before the End record
};

struct ReadResult {
    std::optional<Recording> recording;
    std::string error;  // why the file cannot be replayed, when recording is empty
};

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size);

// Reads a recording from memory. Never reads outside `data`; any damage is an error.
ReadResult ParseRecording(const std::uint8_t* data, std::size_t size);
// Reads a recording file a piece at a time; a file that cannot be opened, that is not a
// regular file (a device, a pipe, a folder) or that is larger than kMaxRecordingBytes is an
// error too.
ReadResult ReadRecordingFile(const char* path);

// Decodes the record of `records` (a Recording's) that starts at byte `at` into `record`;
// the byte after it, or 0 at the end (the bytes were checked when the file was read).
std::size_t DecodeRecord(const std::vector<std::uint8_t>& records, std::size_t at, Record& record);
// All records of `recording`, decoded.
std::vector<Record> DecodeRecords(const Recording& recording);

// Writes a recording as it happens: the header on opening, one chunk per shown frame, each
// flushed at once so that whatever ends the program leaves a readable file behind.
class RecordingWriter {
  public:
    RecordingWriter() = default;
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    // Creates the file and writes the header; false with the reason in `error`.
    bool Open(const char* path, const Header& header, std::string& error);
    bool IsOpen() const { return file_ != nullptr; }

    void Clock(std::uint32_t ms);
    void Calendar(std::int64_t seconds);
    void WindowPoll(std::uint8_t event);
    void Keys(const host::KeyEvent* events, std::size_t count);
    void Flag(Tag tag, bool value);
    void Check(std::uint32_t frame, std::uint64_t world, std::uint64_t picture);
    // A frame was shown: writes out everything up to here.
    void Present();
    // Writes the End record, closes the last chunk and the file.
    void Finish(std::int32_t exitStatus);

  private:
    void Put(const void* bytes, std::size_t size);
    void PutU16(std::uint16_t v);
    void PutU32(std::uint32_t v);
    void PutU64(std::uint64_t v);
    void WriteChunk();
    // Starts a record, writing the chunk out first when it has grown large.
    void Begin(Tag tag);
    // Counts one more repeat into a run record that ends the chunk, or starts one.
    void Run(Tag tag);

    std::FILE* file_ = nullptr;
    std::vector<std::uint8_t> chunk_;
    std::size_t lastRecord_ = 0;  // where the chunk's last record starts
    std::uint32_t lastClock_ = 0;
    bool clockRead_ = false;
};

}  // namespace replay
