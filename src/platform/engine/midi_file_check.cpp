// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/engine/midi_file_check.h"

#include <algorithm>

#include "util/byte_order.h"

namespace platform {

namespace {

// The caller makes sure four bytes are there to read: the header check needs at least 14 bytes,
// and the chunk loop needs at least 8 left before it looks at an id.
bool ChunkIdIs(const std::uint8_t* p, const char* id) {
    return p[0] == id[0] && p[1] == id[1] && p[2] == id[2] && p[3] == id[3];
}

// Walks the events of one track chunk, [pos, end).
class TrackReader {
  public:
    // `end` is an offset into `data` (the chunk's end), not a length, and `pos` starts just past
    // the chunk's 8-byte header.
    TrackReader(const std::uint8_t* data, std::size_t end, std::size_t pos)
        : data_(data), end_(end), pos_(pos) {}

    // `ticks` sums the delta times up to the end-of-track event or the chunk's end. For example,
    // deltas of 96, 0 and 480 give 576. Only channel messages set the running status.
    MidiFileProblem Read(std::uint64_t& ticks) {
        ticks = 0;
        std::uint8_t runningStatus = 0;
        while (pos_ < end_) {
            std::uint32_t delta = 0;
            if (MidiFileProblem p = ReadNumber(delta); p != MidiFileProblem::None) return p;
            ticks += delta;
            // A delta time with no event after it is cut short.
            if (pos_ >= end_) return MidiFileProblem::EventPastTrackEnd;
            std::uint8_t status = data_[pos_];
            // With running status, `pos_` stays on this byte, so it is then read as the first data
            // byte.
            if (status < 0x80) {
                // Running status. Meta and system exclusive events leave it in place, as the
                // players that the corpus of real files was written for do.
                if (runningStatus == 0) return MidiFileProblem::NoRunningStatus;
                status = runningStatus;
            } else {
                ++pos_;
            }
            if (status == 0xFF) {
                bool endOfTrack = false;
                if (MidiFileProblem p = ReadMeta(endOfTrack); p != MidiFileProblem::None) {
                    return p;
                }
                // Bytes after end-of-track are never looked at. The caller still steps over the
                // whole chunk by its length.
                if (endOfTrack) return MidiFileProblem::None;  // the rest of the chunk is skipped
            } else if (status == 0xF0 || status == 0xF7) {
                std::uint32_t length = 0;
                if (MidiFileProblem p = ReadNumber(length); p != MidiFileProblem::None) return p;
                // Comparing with the bytes left, rather than `pos_ + length` with `end_`, keeps
                // the sum from wrapping.
                if (length > end_ - pos_) return MidiFileProblem::EventPastTrackEnd;
                pos_ += length;
            } else if (status >= 0xF0) {
                return MidiFileProblem::IllegalStatus;
            } else {
                runningStatus = status;
                // Program change (0xC0) and channel pressure (0xD0) carry one data byte; the other
                // channel messages carry two.
                const int dataBytes = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
                for (int i = 0; i < dataBytes; ++i) {
                    if (pos_ >= end_) return MidiFileProblem::EventPastTrackEnd;
                    if (data_[pos_++] >= 0x80) return MidiFileProblem::BadDataByte;
                }
            }
        }
        return MidiFileProblem::None;
    }

  private:
    // A variable-length number of at most four bytes.
    MidiFileProblem ReadNumber(std::uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (pos_ >= end_) return MidiFileProblem::EventPastTrackEnd;
            const std::uint8_t byte = data_[pos_++];
            // Seven bits come from each byte. For example, 0x81 0x00 gives (1 << 7) | 0 = 128.
            // Four bytes make at most 28 bits, so the value never overflows.
            value = (value << 7) | (byte & 0x7Fu);
            if ((byte & 0x80) == 0) return MidiFileProblem::None;
        }
        // All four bytes had their top bit set, so the number goes on past the longest allowed.
        return MidiFileProblem::BadDeltaTime;
    }

    MidiFileProblem ReadMeta(bool& endOfTrack) {
        if (pos_ >= end_) return MidiFileProblem::EventPastTrackEnd;
        const std::uint8_t type = data_[pos_++];
        std::uint32_t length = 0;
        if (MidiFileProblem p = ReadNumber(length); p != MidiFileProblem::None) return p;
        if (length > end_ - pos_) return MidiFileProblem::EventPastTrackEnd;
        // The synthesizer refuses these meta events at any other length.
        const int required = type == 0x2F   ? 0
                             : type == 0x51 ? 3
                             : type == 0x54 ? 5
                             : type == 0x58 ? 4
                             : type == 0x59 ? 2
                                            : -1;
        // A type not listed gets -1 and may have any length. A tempo event (0x51), for example,
        // must be exactly 3 bytes long.
        if (required >= 0 && length != static_cast<std::uint32_t>(required)) {
            return MidiFileProblem::BadMetaEvent;
        }
        pos_ += length;
        endOfTrack = type == 0x2F;
        return MidiFileProblem::None;
    }

    const std::uint8_t* data_;
    std::size_t end_;
    std::size_t pos_;
};

}  // namespace

MidiFileProblem CheckStandardMidiFile(const std::uint8_t* data, std::size_t size,
                                      MidiFileSummary* summary) {
    // 14 bytes is the 8-byte chunk header plus the 6-byte header body.
    if (data == nullptr || size < 14 || !ChunkIdIs(data, "MThd")) return MidiFileProblem::NotMidi;
    if (util::ReadBe32(data + 4) != 6) return MidiFileProblem::BadHeader;
    const int format = util::ReadBe16(data + 8);
    const int trackCount = util::ReadBe16(data + 10);
    const std::uint16_t division = util::ReadBe16(data + 12);
    // The format is read unsigned, so only values above 2 are refused.
    if (format > 2 || trackCount == 0 || division == 0) return MidiFileProblem::BadHeader;
    if (division & 0x8000) return MidiFileProblem::SmpteDivision;

    // Holds the longest track's length, not the sum of all the tracks.
    std::uint64_t totalTicks = 0;
    std::size_t pos = 14;
    int tracksRead = 0;
    // Chunks that are not "MTrk" are skipped without counting towards `trackCount`.
    while (tracksRead < trackCount) {
        // `pos` never passes `size`, because each length is checked against the bytes left, so
        // this subtraction cannot wrap. `pos == size` means the file ended cleanly before all of
        // its tracks.
        if (size - pos < 8) {
            return pos == size ? MidiFileProblem::MissingTrack : MidiFileProblem::ChunkPastEnd;
        }
        const std::uint32_t length = util::ReadBe32(data + pos + 4);
        const bool isTrack = ChunkIdIs(data + pos, "MTrk");
        pos += 8;
        if (length > size - pos) return MidiFileProblem::ChunkPastEnd;
        if (isTrack) {
            std::uint64_t ticks = 0;
            TrackReader reader(data, pos + length, pos);
            if (MidiFileProblem p = reader.Read(ticks); p != MidiFileProblem::None) return p;
            totalTicks = std::max(totalTicks, ticks);
            ++tracksRead;
        }
        pos += length;
    }
    if (summary != nullptr) {
        summary->format = format;
        summary->trackCount = trackCount;
        summary->ticksPerQuarter = division;
        // The count is clamped to 32 bits, so a sum of deltas above 0xFFFFFFFF is reported as
        // 0xFFFFFFFF.
        summary->totalTicks =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(totalTicks, 0xFFFFFFFFu));
    }
    return MidiFileProblem::None;
}

}  // namespace platform
