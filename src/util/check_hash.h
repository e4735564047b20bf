// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The hash behind a recording's check values: 64-bit FNV-1a over the bytes fed in, in the
// order they are fed, and a word-at-a-time variant of it for large blocks such as a picture.
// Values are fed as little-endian bytes, so a hash means the same on every machine.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

class CheckHash {
  public:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ = (value_ ^ bytes[i]) * kPrime;
        }
    }
    // Eight bytes a step (the rest byte by byte): the same bytes give the same value, at a
    // fraction of the cost of Bytes for a whole picture.
    void Block(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + i, sizeof word);
            if constexpr (std::endian::native == std::endian::big) word = ByteSwap(word);
            value_ = (value_ ^ word) * kPrime;
            value_ ^= value_ >> 32;
        }
        Bytes(bytes + i, size - i);
    }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) value_ = (value_ ^ ((v >> (8 * i)) & 0xFF)) * kPrime;
    }
    void U64(std::uint64_t v) {
        U32(static_cast<std::uint32_t>(v));
        U32(static_cast<std::uint32_t>(v >> 32));
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    // The exact bit pattern: two positions that print alike but differ in the last bit differ.
    void Real(double v) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        U64(bits);
    }
    std::uint64_t Value() const { return value_; }

  private:
    static std::uint64_t ByteSwap(std::uint64_t v) {
        std::uint64_t out = 0;
        for (int i = 0; i < 8; ++i) out = (out << 8) | ((v >> (8 * i)) & 0xFF);
        return out;
    }

    static constexpr std::uint64_t kPrime = 0x100000001B3ull;
    std::uint64_t value_ = 0xCBF29CE484222325ull;
};
