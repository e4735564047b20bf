// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "util/byte_order.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using util::ByteVector;

// Each value with the bytes a file holds for it, written out by hand: a field written and read
// back in the wrong order would still round-trip, so the bytes themselves are the check.
struct Field {
    // kFields uses only widths 2, 3, 4 and 8.
    int width;  // bytes
    bool little;
    std::uint64_t value;
    // These are the bytes expected after any bytes already in the buffer.
    ByteVector bytes;
};

// Values with distinct bytes show the byte order. All-ones values and values with only the top and
// bottom bits set show a dropped byte or a sign extension. No entry is big-endian 8-byte or
// little-endian 3-byte.
const Field kFields[] = {
    {2, true, 0x0000, {0x00, 0x00}},
    {2, true, 0x0102, {0x02, 0x01}},
    {2, true, 0xFFFF, {0xFF, 0xFF}},
    {2, true, 0x8001, {0x01, 0x80}},
    {4, true, 0x01020304, {0x04, 0x03, 0x02, 0x01}},
    {4, true, 0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF}},
    {4, true, 0x80000001, {0x01, 0x00, 0x00, 0x80}},
    {8, true, 0x0102030405060708, {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
    {8, true, 0x8000000000000001, {0x01, 0, 0, 0, 0, 0, 0, 0x80}},
    {8, true, 0xFFFFFFFFFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {2, false, 0x0102, {0x01, 0x02}},
    {2, false, 0x8001, {0x80, 0x01}},
    {4, false, 0x01020304, {0x01, 0x02, 0x03, 0x04}},
    {4, false, 0x80000001, {0x80, 0x00, 0x00, 0x01}},
    {4, false, 0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF}},
    {3, false, 0x07A120, {0x07, 0xA1, 0x20}},  // 120 beats a minute
    {3, false, 0xFFFFFF, {0xFF, 0xFF, 0xFF}},
};

ByteVector Appended(const Field& f) {
    ByteVector out{0xAA};  // something already there stays in front
    // At most one branch matches a field. A 3-byte field appends nothing, which is why the first
    // test skips the append check for width 3.
    if (f.little && f.width == 2) util::AppendLe16(out, static_cast<std::uint16_t>(f.value));
    if (f.little && f.width == 4) util::AppendLe32(out, static_cast<std::uint32_t>(f.value));
    if (f.little && f.width == 8) util::AppendLe64(out, f.value);
    if (!f.little && f.width == 2) util::AppendBe16(out, static_cast<std::uint16_t>(f.value));
    if (!f.little && f.width == 4) util::AppendBe32(out, static_cast<std::uint32_t>(f.value));
    return out;
}

std::uint64_t Read(const Field& f, const std::uint8_t* at) {
    if (f.little && f.width == 2) return util::ReadLe16(at);
    if (f.little && f.width == 4) return util::ReadLe32(at);
    if (f.little && f.width == 8) return util::ReadLe64(at);
    if (!f.little && f.width == 2) return util::ReadBe16(at);
    if (!f.little && f.width == 3) return util::ReadBe24(at);
    // Big-endian 4-byte fields are the only combination left in kFields, so they fall through to
    // ReadBe32.
    return util::ReadBe32(at);
}

TEST(ByteOrder, FieldsAreWrittenAndReadInTheFilesOrder) {
    for (const Field& f : kFields) {
        SCOPED_TRACE(testing::Message() << (f.little ? "little " : "big ") << f.width * 8
                                        << "-bit 0x" << std::hex << f.value);
        ByteVector expected{0xAA};
        expected.insert(expected.end(), f.bytes.begin(), f.bytes.end());
        if (f.width != 3) {  // tempos are only read
            EXPECT_EQ(Appended(f), expected);
        }
        // Reads straight from the hand-written bytes, so reading is checked apart from appending.
        EXPECT_EQ(Read(f, f.bytes.data()), f.value);
    }
}

TEST(ByteOrder, StoringOverwritesOnlyTheFieldInPlace) {
    for (const Field& f : kFields) {
        // Only little-endian fields are checked, since only the Le store functions are called.
        if (!f.little) continue;
        SCOPED_TRACE(testing::Message() << f.width * 8 << "-bit 0x" << std::hex << f.value);
        // One 0x55 guard byte sits on each side of the field. A store that starts early or writes
        // one byte too many changes a guard and fails the comparison.
        ByteVector place(f.bytes.size() + 2, 0x55);
        if (f.width == 2) util::StoreLe16(place.data() + 1, static_cast<std::uint16_t>(f.value));
        if (f.width == 4) util::StoreLe32(place.data() + 1, static_cast<std::uint32_t>(f.value));
        if (f.width == 8) util::StoreLe64(place.data() + 1, f.value);
        ByteVector expected{0x55};
        expected.insert(expected.end(), f.bytes.begin(), f.bytes.end());
        expected.push_back(0x55);
        EXPECT_EQ(place, expected);
    }
}

TEST(ByteOrder, AnIdIsWrittenAsItsFourCharacters) {
    ByteVector out;
    // Two ids appended in turn must follow one another directly, with no terminator from the C
    // string between them.
    util::AppendId(out, "RIFF");
    util::AppendId(out, "MThd");
    EXPECT_EQ(out, (ByteVector{'R', 'I', 'F', 'F', 'M', 'T', 'h', 'd'}));
}

}  // namespace
