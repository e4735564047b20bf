// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/replay/recording_file.h"

#include "platform/host/replay/window_event_code.h"
#include "util/byte_order.h"
#include "util/whole_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace replay {

namespace {

// Entry n is the CRC-32 remainder of byte n after eight shift-and-reduce steps with the reflected
// polynomial, so Crc32 can fold in a whole byte with one lookup.
std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// A cursor over bytes that refuses to move past their end.
class Cursor {
  public:
    Cursor(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t Left() const { return size_ - at_; }
    std::size_t At() const { return at_; }
    const std::uint8_t* Here() const { return data_ + at_; }
    bool Skip(std::size_t n) {
        if (Left() < n) return false;
        at_ += n;
        return true;
    }
    bool U8(std::uint8_t& v) {
        if (Left() < 1) return false;
        v = data_[at_++];
        return true;
    }
    bool U16(std::uint16_t& v) { return Little<util::ReadLe16>(v); }
    bool U32(std::uint32_t& v) { return Little<util::ReadLe32>(v); }
    bool U64(std::uint64_t& v) { return Little<util::ReadLe64>(v); }

  private:
    // A read that would run past the end leaves both `v` and the position untouched, so a failed
    // record never moves the cursor part way.
    template <auto read, typename Value>
    bool Little(Value& v) {
        if (Left() < sizeof(Value)) return false;
        v = read(data_ + at_);
        at_ += sizeof(Value);
        return true;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

bool ReadFlag(Cursor& in, std::uint64_t& value) {
    std::uint8_t v = 0;
    // Any byte other than 0 or 1 counts as damage rather than being read as true.
    if (!in.U8(v) || v > 1) return false;
    value = v;
    return true;
}

// One record at the cursor; false when it is damaged or runs past the chunk.
bool ReadRecord(Cursor& in, Record& record) {
    std::uint8_t tag = 0;
    if (!in.U8(tag)) return false;
    // Clears the fields of whatever record the caller passed in, so a Keys record's list or a
    // Check's hashes never carry over into the next record.
    record = Record{};
    // Any byte converts; a tag the switch does not know falls through to the false at the end.
    record.tag = static_cast<Tag>(tag);
    switch (record.tag) {
        case Tag::Clock: {
            std::uint32_t v = 0;
            if (!in.U32(v)) return false;
            record.value = v;
            return true;
        }
        case Tag::Calendar:
            return in.U64(record.value);
        case Tag::WindowPoll: {
            std::uint8_t v = 0;
            if (!in.U8(v) || v > kLastWindowEvent) return false;
            record.value = v;
            return true;
        }
        case Tag::Keys: {
            std::uint16_t count = 0;
            // Each key is six bytes (scan code, down flag, 32-bit time), so count 3 needs 18 bytes
            // left; the size test comes before the resize, so a damaged count cannot make a large
            // allocation.
            if (!in.U16(count) || count > kMaxKeysPerRead || in.Left() < count * 6u) return false;
            record.keys.resize(count);
            for (auto& key : record.keys) {
                std::uint8_t down = 0;
                if (!in.U8(key.scanCode) || !in.U8(down) || down > 1 || !in.U32(key.timeMs)) {
                    return false;
                }
                key.down = down != 0;
            }
            return true;
        }
        case Tag::DisplayOpened:
        case Tag::WindowCreated:
        case Tag::AudioStarted:
            return ReadFlag(in, record.value);
        case Tag::Check: {
            std::uint32_t frame = 0;
            // The frame number goes into `value`, next to the world and picture hashes.
            if (!in.U32(frame) || !in.U64(record.world) || !in.U64(record.picture)) return false;
            record.value = frame;
            return true;
        }
        case Tag::Present:
            return true;
        case Tag::NoKeys:
        case Tag::SameClock: {
            std::uint32_t count = 0;
            // Both tags are run counts made by RecordingWriter::Run, which starts every run at 1,
            // so a count of zero is damage.
            if (!in.U32(count) || count == 0) return false;
            record.value = count;
            return true;
        }
        case Tag::End: {
            std::uint32_t status = 0;
            // The status is kept as its 32-bit pattern; ParseFrom casts it back to a signed exit
            // status, so negative statuses round-trip.
            if (!in.U32(status)) return false;
            record.value = status;
            return true;
        }
    }
    return false;
}

// `offset` counts from the start of the file.
std::string Damaged(std::size_t offset, const char* what) {
    return "the recording is damaged at byte " + std::to_string(offset) + " (" + what + ")";
}

}  // namespace

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    // The table is built on the first call only; C++ guarantees this initialisation runs once even
    // with several threads.
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    // Standard reflected CRC-32: start at all ones, one table lookup per byte, invert at the end.
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

namespace {

// Where a recording's bytes come from: memory, or a file read a piece at a time.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Reads up to `n` bytes into `out`; fewer only at the end of the bytes or on a read error.
    virtual std::size_t Read(std::uint8_t* out, std::size_t n) = 0;
    // Why the bytes stopped early, or nullptr when they did not.
    virtual const char* Failed() const { return nullptr; }
};

class MemorySource final : public ByteSource {
  public:
    MemorySource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t Read(std::uint8_t* out, std::size_t n) override {
        // Clamps to the bytes left, so every read after the end returns 0, which ParseFrom takes
        // as a clean end because Failed stays nullptr.
        n = std::min(n, size_ - at_);
        if (n > 0) std::memcpy(out, data_ + at_, n);
        at_ += n;
        return n;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

class FileSource final : public ByteSource {
  public:
    explicit FileSource(util::RegularFile& file) : file_(file) {}
    std::size_t Read(std::uint8_t* out, std::size_t n) override { return file_.Read(out, n); }
    const char* Failed() const override {
        // Any problem the file reports turns a short read into a read error, with the system's
        // text for its error number.
        return file_.Problem() == util::FileProblem::None ? nullptr : std::strerror(file_.Error());
    }

  private:
    util::RegularFile& file_;
};

// One fact per line, split at the first '='. "os=linux\ncpu=x\n" gives two facts and the final
// newline adds no empty one; a line without '=' gives a name with an empty value.
std::vector<MachineFact> ParseMachine(std::string_view text) {
    std::vector<MachineFact> facts;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        const std::size_t equals = line.find('=');
        facts.push_back({std::string(line.substr(0, equals)),
                         equals == std::string_view::npos ? std::string()
                                                          : std::string(line.substr(equals + 1))});
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return facts;
}

std::string TooLargeText() {
    // The limit in whole MiB, rounded down by the shift.
    return "the recording is larger than " + std::to_string(kMaxRecordingBytes >> 20) +
           " MiB, more than this Brakmoor replays";
}

ReadResult Refused(std::string error) {
    // A result carrying only the error text, with none of its other fields set.
    ReadResult result;
    result.error = std::move(error);
    return result;
}

// Reads a whole recording from `in`, a chunk at a time: what it keeps is the records' own
// bytes, never more than kMaxRecordingBytes, and one chunk at most besides.
ReadResult ParseFrom(ByteSource& in, std::size_t sizeHint) {
    const std::string cutInHeader = "the recording stops inside its header";
    // The header: magic, version, layout, the game's version, the machine's description and
    // the check sum, all read before any of it is believed, so that a damaged field is
    // reported as damage.
    std::vector<std::uint8_t> header(sizeof kMagic + 5);
    // The fixed part: magic, a 16-bit format version, a 16-bit pixel layout and the one-byte
    // length of the game's version, read at offsets that assume an eight-byte magic.
    const std::size_t got = in.Read(header.data(), header.size());
    // Magic is checked before length, so a short file that is not a recording is reported as too
    // short, and a long one as not a recording.
    if (got < sizeof kMagic || std::memcmp(header.data(), kMagic, sizeof kMagic) != 0) {
        return Refused(got < sizeof kMagic ? "the file is too short to be a recording"
                                           : "the file is not a Brakmoor recording");
    }
    if (got < header.size()) return Refused(cutInHeader);
    const std::uint16_t formatVersion = util::ReadLe16(header.data() + sizeof kMagic);
    // Reads `n` more bytes of the header onto its end; false when the file stops first.
    const auto more = [&](std::size_t n) {
        // Appending keeps the whole header in one buffer, so a single CRC over it can be checked
        // below.
        const std::size_t at = header.size();
        header.resize(at + n);
        return in.Read(header.data() + at, n) == n;
    };
    // The version length is the last byte of the fixed part, so the game's version is at most 255
    // bytes.
    const std::uint8_t versionLength = header.back();
    if (!more(versionLength)) return Refused(cutInHeader);
    std::size_t machineStart = header.size();
    std::uint32_t machineLength = 0;
    // The oldest format has no machine section; machineLength stays 0, so ParseMachine gets empty
    // text and yields no facts.
    if (formatVersion > kOldestFormatVersion) {
        // Every later version keeps this field, so its check sum can be found.
        if (!more(4)) return Refused(cutInHeader);
        machineLength = util::ReadLe32(header.data() + machineStart);
        machineStart += 4;
        // An over-long length is reported as header damage, since the check sum cannot be read
        // before it; it also bounds the allocation in `more`.
        if (machineLength > kMaxMachineBytes) {
            return Refused(Damaged(0, "its header does not match its check sum"));
        }
        if (!more(machineLength)) return Refused(cutInHeader);
    }
    if (!more(4)) return Refused(cutInHeader);
    // Everything before the trailing four bytes is covered by the check sum.
    const std::size_t headerSize = header.size() - 4;
    if (util::ReadLe32(header.data() + headerSize) != Crc32(header.data(), headerSize)) {
        return Refused(Damaged(0, "its header does not match its check sum"));
    }
    Recording recording;
    recording.header.formatVersion = formatVersion;
    // Offset 10 follows the format version, and 13 (below) follows the version-length byte.
    const std::uint16_t layout = util::ReadLe16(header.data() + 10);
    if (formatVersion < kOldestFormatVersion || formatVersion > kFormatVersion) {
        return Refused("the recording has format version " + std::to_string(formatVersion) +
                       "; this Brakmoor reads versions " + std::to_string(kOldestFormatVersion) +
                       " to " + std::to_string(kFormatVersion));
    }
    recording.header.machine = ParseMachine(std::string_view(
        reinterpret_cast<const char*>(header.data() + machineStart), machineLength));
    // The writer stores 0 for Rgb565 and 1 for any other layout; 10 is the layout's byte offset in
    // the file.
    if (layout > 1) return Refused(Damaged(10, "unknown pixel layout"));
    recording.header.layout = layout == 0 ? PixelLayout::Rgb565 : PixelLayout::Rgb555;
    recording.header.gameVersion.assign(reinterpret_cast<const char*>(header.data() + 13),
                                        versionLength);
    // The size hint saves reallocations, but is capped so a huge hint cannot reserve more than a
    // recording may hold.
    recording.records.reserve(std::min(sizeHint, kMaxRecordingBytes));

    // Where a recording without an End record is cut, so that replay stops after a whole frame.
    std::size_t lastWholeFrame = 0;  // bytes of the records up to and with the last Present
    bool clockRead = false;
    std::size_t chunkStart = headerSize + 4;
    std::vector<std::uint8_t> payload;
    // On disk a chunk is a length, its bitwise complement, the payload and a CRC, which is 12
    // bytes besides the payload.
    for (;; chunkStart += payload.size() + 12) {
        std::uint8_t head[8];
        const std::size_t headBytes = in.Read(head, sizeof head);
        // Only zero bytes with no read error is a clean end; this happens only on a chunk
        // boundary.
        if (headBytes == 0 && in.Failed() == nullptr) break;
        // A partial chunk head means the writer stopped inside a chunk; what came before is still
        // used.
        if (headBytes < sizeof head) {
            recording.cutShort = true;
            break;
        }
        const std::uint32_t length = util::ReadLe32(head);
        // The length must match its complement: length 16 needs 0xFFFFFFEF in the next four bytes.
        // A mismatch is damage, not a short file.
        if (util::ReadLe32(head + 4) != ~length || length > kMaxChunkBytes) {
            return Refused(Damaged(chunkStart, "a frame's length is not valid"));
        }
        // Checked before the payload is allocated, so the file's own length field cannot make a
        // read larger than the limit.
        if (chunkStart + length > kMaxRecordingBytes) {
            return Refused(TooLargeText());
        }
        // The payload plus its trailing CRC, which is dropped again once it has matched.
        payload.resize(std::size_t{length} + 4);
        if (in.Read(payload.data(), payload.size()) < payload.size()) {
            recording.cutShort = true;
            break;
        }
        if (util::ReadLe32(payload.data() + length) != Crc32(payload.data(), length)) {
            return Refused(Damaged(chunkStart, "a frame does not match its check sum"));
        }
        payload.resize(length);
        if (recording.finished) {  // only a chunk after the End record gets here
            return Refused(Damaged(chunkStart, "frames follow the end of the recording"));
        }
        // Records never span chunks: each must end inside the payload it starts in.
        Cursor records(payload.data(), payload.size());
        while (records.Left() > 0) {
            const std::size_t recordStart = records.At();
            Record record;
            if (!ReadRecord(records, record)) {
                // chunkStart + 8 skips the two length fields, so the offset is where in the file
                // the cursor stopped, possibly inside the record.
                return Refused(Damaged(chunkStart + 8 + records.At(), "a record is not valid"));
            }
            // End is not copied into `records`; it must be the last record of its chunk, and any
            // later chunk is refused above.
            if (record.tag == Tag::End) {
                if (records.Left() != 0) {
                    return Refused(Damaged(chunkStart, "records follow the end of the recording"));
                }
                recording.finished = true;
                recording.exitStatus = static_cast<std::int32_t>(record.value);
                break;
            }
            if (record.tag == Tag::Clock) clockRead = true;
            // A SameClock repeats the last Clock reading, so one must have appeared earlier, in
            // this chunk or an earlier one.
            if (record.tag == Tag::SameClock && !clockRead) {
                return Refused(Damaged(chunkStart, "a clock repeat comes before any reading"));
            }
            // The record's bytes are kept as written, without the chunk framing, so DecodeRecord
            // can read them again one at a time.
            recording.records.insert(recording.records.end(), payload.begin() + recordStart,
                                     payload.begin() + records.At());
            if (record.tag == Tag::Present) {
                ++recording.frames;
                // Present is the last record of each chunk the writer flushes at a frame, so this
                // marks the end of a whole frame.
                lastWholeFrame = recording.records.size();
            }
        }
    }
    // A read error wins over a short file: a file that cannot be read is refused instead of being
    // replayed in part.
    if (in.Failed() != nullptr)
        return Refused(std::string("the file cannot be read: ") + in.Failed());
    // Without an End the records are cut back to the last Present: three whole frames and half of
    // a fourth replay as three.
    if (!recording.finished) {
        recording.cutShort = true;
        recording.records.resize(lastWholeFrame);
    }
    ReadResult result;
    result.recording = std::move(recording);
    return result;
}

}  // namespace

// Only facts in `recorded` are checked, in their order, against the first fact of the same name
// here; extra facts here are ignored. A missing "cpu" gives `cpu: "x" when recorded, (nothing)
// here`; all matching gives an empty string.
std::string FirstMachineDifference(const std::vector<MachineFact>& recorded,
                                   const std::vector<MachineFact>& here) {
    for (const MachineFact& fact : recorded) {
        const auto found = std::find_if(here.begin(), here.end(),
                                        [&](const MachineFact& h) { return h.name == fact.name; });
        const std::string value = found == here.end() ? "(nothing)" : "\"" + found->value + "\"";
        if (found == here.end() || found->value != fact.value) {
            return fact.name + ": \"" + fact.value + "\" when recorded, " + value + " here";
        }
    }
    return {};
}

// Returns the offset just past the record, or 0 at the end or on a bad record; a record is at
// least one byte, so a success is never 0 and 0 can serve as the end mark.
std::size_t DecodeRecord(const std::vector<std::uint8_t>& records, std::size_t at, Record& record) {
    if (at >= records.size()) return 0;
    Cursor in(records.data() + at, records.size() - at);
    if (!ReadRecord(in, record)) return 0;
    return at + in.At();
}

std::vector<Record> DecodeRecords(const Recording& recording) {
    std::vector<Record> out;
    Record record;
    // Decoding stops at the end of the bytes or at the first record that does not decode.
    for (std::size_t at = 0; (at = DecodeRecord(recording.records, at, record)) != 0;) {
        out.push_back(record);
    }
    return out;
}

ReadResult ParseRecording(const std::uint8_t* data, std::size_t size) {
    MemorySource in(data, size);
    return ParseFrom(in, size);
}

ReadResult ReadRecordingFile(const char* path) {
    // Each problem the file reports maps to its own message; FileProblem::None goes on to parse.
    util::RegularFile file(path, kMaxRecordingBytes);
    switch (file.Problem()) {
        case util::FileProblem::None:
            break;
        case util::FileProblem::Missing:
        case util::FileProblem::CannotOpen:
            return Refused(std::string("cannot open ") + path + ": " + std::strerror(file.Error()));
        case util::FileProblem::ReadError:
            return Refused(std::string("cannot read ") + path + ": " + std::strerror(file.Error()));
        case util::FileProblem::NotRegular:
            return Refused(std::string(path) + " is not a regular file");
        case util::FileProblem::TooLarge:
            return Refused(TooLargeText());
    }
    FileSource in(file);
    // The file's size is only a hint for the reserve; the chunk limits are enforced while reading.
    return ParseFrom(in, file.Size());
}

// ------------------------------------------------------------------------------ writing

RecordingWriter::~RecordingWriter() {
    // Only closes the file: records still in `chunk_` are written only by Present, Finish or a
    // large chunk in Begin.
    if (file_ != nullptr) std::fclose(file_);
}

// The header is built in `chunk_` and written with one fwrite, so its CRC covers exactly the bytes
// the reader checks.
bool RecordingWriter::Open(const char* path, const Header& header, std::string& error) {
    file_ = std::fopen(path, "wb");
    if (file_ == nullptr) {
        error = std::string("cannot create ") + path + ": " + std::strerror(errno);
        return false;
    }
    chunk_.clear();
    Put(kMagic, sizeof kMagic);
    PutU16(header.formatVersion);
    // Any layout other than Rgb565 is stored as 1, the only other value the reader accepts.
    PutU16(header.layout == PixelLayout::Rgb565 ? 0 : 1);
    // The length goes into a single byte, so the version is cut to kMaxVersionBytes.
    const std::size_t length = std::min(header.gameVersion.size(), kMaxVersionBytes);
    const auto length8 = static_cast<std::uint8_t>(length);
    Put(&length8, 1);
    Put(header.gameVersion.data(), length);
    // Written for the same format versions that ParseFrom reads it for, so both sides agree on
    // where the check sum lies.
    if (header.formatVersion > kOldestFormatVersion) {
        std::string machine;
        for (const MachineFact& fact : header.machine) {
            std::string line = fact.name + "=" + fact.value;
            // ParseMachine splits at newlines, so one inside a name or value would split the fact
            // in two; spaces keep it on one line.
            std::replace(line.begin(), line.end(), '\n', ' ');
            // Stops at the first fact that would not fit, so the section stays within
            // kMaxMachineBytes and passes the reader's length test.
            if (machine.size() + line.size() + 1 > kMaxMachineBytes) break;
            machine += line + "\n";
        }
        PutU32(static_cast<std::uint32_t>(machine.size()));
        Put(machine.data(), machine.size());
    }
    // Covers every header byte built so far, which matches the reader's headerSize.
    PutU32(Crc32(chunk_.data(), chunk_.size()));
    const bool written = std::fwrite(chunk_.data(), 1, chunk_.size(), file_) == chunk_.size() &&
                         std::fflush(file_) == 0;
    // Emptied either way, so the first record starts a fresh chunk.
    chunk_.clear();
    if (!written) {
        error = std::string("cannot write ") + path + ": " + std::strerror(errno);
        // With the file closed and null, later chunks are discarded and Finish returns early.
        std::fclose(file_);
        file_ = nullptr;
    }
    return written;
}

void RecordingWriter::Put(const void* bytes, std::size_t size) {
    // An empty source never reaches memcpy.
    if (size == 0) return;
    const std::size_t at = chunk_.size();
    chunk_.resize(at + size);
    std::memcpy(chunk_.data() + at, bytes, size);
}

void RecordingWriter::PutU16(std::uint16_t v) {
    util::AppendLe16(chunk_, v);
}

void RecordingWriter::PutU32(std::uint32_t v) {
    util::AppendLe32(chunk_, v);
}

void RecordingWriter::PutU64(std::uint64_t v) {
    util::AppendLe64(chunk_, v);
}

// Turns repeats into one record: three NoKeys in a row become one with count 3. It extends only
// the last record of the chunk not yet written, and starts a new record once the count reaches its
// maximum.
void RecordingWriter::Run(Tag tag) {
    // Tags written through Run always have a 32-bit count after the tag byte; a non-empty check
    // stops a stale lastRecord_ from being used.
    if (!chunk_.empty() && chunk_[lastRecord_] == static_cast<std::uint8_t>(tag)) {
        std::uint8_t* const count = chunk_.data() + lastRecord_ + 1;
        if (util::ReadLe32(count) < 0xFFFFFFFFu) {
            util::StoreLe32(count, util::ReadLe32(count) + 1);
            return;
        }
    }
    Begin(tag);
    PutU32(1);
}

void RecordingWriter::Begin(Tag tag) {
    // A chunk that grows large without a frame being shown is written out anyway.
    if (chunk_.size() >= kFlushBytes) WriteChunk();
    // Run needs this to find the last record's tag and count.
    lastRecord_ = chunk_.size();
    chunk_.push_back(static_cast<std::uint8_t>(tag));
}

void RecordingWriter::Clock(std::uint32_t ms) {
    // A repeat is only written after a first reading, which is what ParseFrom requires before any
    // SameClock.
    if (clockRead_ && ms == lastClock_) {
        Run(Tag::SameClock);
        return;
    }
    clockRead_ = true;
    lastClock_ = ms;
    Begin(Tag::Clock);
    PutU32(ms);
}

void RecordingWriter::Calendar(std::int64_t seconds) {
    Begin(Tag::Calendar);
    // Stored as the bit pattern of the signed value; the reader keeps the 64 bits in `value`.
    PutU64(static_cast<std::uint64_t>(seconds));
}

void RecordingWriter::WindowPoll(std::uint8_t event) {
    Begin(Tag::WindowPoll);
    // The byte is written as given; the reader refuses values above kLastWindowEvent.
    chunk_.push_back(event);
}

void RecordingWriter::Keys(const host::KeyEvent* events, std::size_t count) {
    if (count == 0) {
        Run(Tag::NoKeys);
        return;
    }
    Begin(Tag::Keys);
    // Each key then takes six bytes, the layout ReadRecord expects.
    PutU16(static_cast<std::uint16_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        chunk_.push_back(events[i].scanCode);
        chunk_.push_back(events[i].down ? 1 : 0);
        PutU32(events[i].timeMs);
    }
}

void RecordingWriter::Flag(Tag tag, bool value) {
    Begin(tag);
    chunk_.push_back(value ? 1 : 0);
}

void RecordingWriter::Check(std::uint32_t frame, std::uint64_t world, std::uint64_t picture) {
    Begin(Tag::Check);
    PutU32(frame);
    PutU64(world);
    PutU64(picture);
}

void RecordingWriter::WriteChunk() {
    // After a failed write, or before Open succeeds, chunks are dropped so the game runs on
    // without recording.
    if (file_ == nullptr) {
        chunk_.clear();
        return;
    }
    std::vector<std::uint8_t> out;
    out.reserve(chunk_.size() + 12);
    const auto length = static_cast<std::uint32_t>(chunk_.size());
    util::AppendLe32(out, length);
    // The complement lets the reader tell a damaged length from a real one.
    util::AppendLe32(out, ~length);
    out.insert(out.end(), chunk_.begin(), chunk_.end());
    util::AppendLe32(out, Crc32(chunk_.data(), chunk_.size()));
    chunk_.clear();
    // Reset with the empty chunk; Run checks for an empty chunk before reading at this index.
    lastRecord_ = 0;
    if (std::fwrite(out.data(), 1, out.size(), file_) != out.size() || std::fflush(file_) != 0) {
        // A full disk ends the recording, not the game.
        std::fprintf(stderr, "Brakmoor: the recording could not be written (%s); it stops here\n",
                     std::strerror(errno));
        // Closing turns every later write into a discard, and Finish into a no-op.
        std::fclose(file_);
        file_ = nullptr;
    }
}

void RecordingWriter::Present() {
    Begin(Tag::Present);
    // Each frame ends its own chunk, so a recording cut short loses at most the frame being
    // recorded, which the reader trims anyway.
    WriteChunk();
}

void RecordingWriter::Finish(std::int32_t exitStatus) {
    // Nothing is written once the file is gone, whether it was never opened, already finished or
    // failed.
    if (file_ == nullptr) return;
    Begin(Tag::End);
    PutU32(static_cast<std::uint32_t>(exitStatus));
    // End is the last record of the last chunk, as the reader requires.
    WriteChunk();
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

}  // namespace replay
