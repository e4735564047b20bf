// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Fixed-size unsigned fields in the byte orders of the files the game reads and writes: little
// endian (BMP, RIFF WAVE, the recordings) and big endian (Standard MIDI). Reading takes the
// field's first byte; the caller has checked that the whole field lies inside its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace util {

using ByteVector = std::vector<std::uint8_t>;

constexpr std::uint16_t ReadLe16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

constexpr std::uint32_t ReadLe32(const std::uint8_t* at) {
    return std::uint32_t{ReadLe16(at)} | (std::uint32_t{ReadLe16(at + 2)} << 16);
}

constexpr std::uint64_t ReadLe64(const std::uint8_t* at) {
    return std::uint64_t{ReadLe32(at)} | (std::uint64_t{ReadLe32(at + 4)} << 32);
}

constexpr void StoreLe16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

constexpr void StoreLe32(std::uint8_t* at, std::uint32_t value) {
    StoreLe16(at, static_cast<std::uint16_t>(value));
    StoreLe16(at + 2, static_cast<std::uint16_t>(value >> 16));
}

constexpr void StoreLe64(std::uint8_t* at, std::uint64_t value) {
    StoreLe32(at, static_cast<std::uint32_t>(value));
    StoreLe32(at + 4, static_cast<std::uint32_t>(value >> 32));
}

inline void AppendLe16(ByteVector& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void AppendLe32(ByteVector& out, std::uint32_t value) {
    AppendLe16(out, static_cast<std::uint16_t>(value));
    AppendLe16(out, static_cast<std::uint16_t>(value >> 16));
}

inline void AppendLe64(ByteVector& out, std::uint64_t value) {
    AppendLe32(out, static_cast<std::uint32_t>(value));
    AppendLe32(out, static_cast<std::uint32_t>(value >> 32));
}

constexpr std::uint16_t ReadBe16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>((at[0] << 8) | at[1]);
}

// A MIDI tempo: microseconds a quarter note, in three bytes.
constexpr std::uint32_t ReadBe24(const std::uint8_t* at) {
    return (std::uint32_t{at[0]} << 16) | ReadBe16(at + 1);
}

constexpr std::uint32_t ReadBe32(const std::uint8_t* at) {
    return (std::uint32_t{ReadBe16(at)} << 16) | ReadBe16(at + 2);
}

inline void AppendBe16(ByteVector& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

inline void AppendBe32(ByteVector& out, std::uint32_t value) {
    AppendBe16(out, static_cast<std::uint16_t>(value >> 16));
    AppendBe16(out, static_cast<std::uint16_t>(value));
}

// A four-character chunk or file id ("RIFF", "MThd"), as written.
inline void AppendId(ByteVector& out, const char* id) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(id[i]));
}

}  // namespace util
