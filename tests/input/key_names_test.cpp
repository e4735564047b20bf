// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Key names for the menu's key test, for every scan code.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "input/key_names.h"

namespace {

constexpr char kUntouched = '\x5A';

// The menu's buffer size; every byte starts as a marker so writes beyond the name show.
struct Buffer {
    char bytes[28];
    Buffer() { std::memset(bytes, kUntouched, sizeof(bytes)); }
};

// The codes without a name, as ranges of first and last code.
constexpr std::pair<int, int> kUnnamed[] = {
    {0, 0},    {55, 55},   {58, 58},   {69, 70},   {74, 74},   {78, 78},  {83, 86},
    {89, 183}, {185, 198}, {202, 202}, {204, 204}, {206, 206}, {212, 255}};

bool Unnamed(int code) {
    for (auto [first, last] : kUnnamed) {
        if (code >= first && code <= last) return true;
    }
    return false;
}

TEST(KeyNames, NamedCodesWriteTheirNameAloneAndUnnamedOnesLeaveTheBufferAlone) {
    int named = 0;
    for (int code = 0; code < 256; ++code) {
        Buffer buffer;
        GetKeyName(static_cast<std::uint32_t>(code), buffer.bytes);
        if (Unnamed(code)) {
            for (char ch : buffer.bytes) ASSERT_EQ(ch, kUntouched) << "code " << code;
            continue;
        }
        ++named;
        const std::size_t length = std::strlen(buffer.bytes);
        ASSERT_GT(length, 0u) << "code " << code << " has a name";
        for (std::size_t i = length + 1; i < sizeof(buffer.bytes); ++i) {
            ASSERT_EQ(buffer.bytes[i], kUntouched) << "code " << code << " wrote past its name";
        }
    }
    EXPECT_EQ(named, 89);
}

TEST(KeyNames, NamesAsTheKeyTestShowsThem) {
    // The plain cases, and the ones a keyboard does not print: the shifted character of key 39,
    // the spelling of the insert key, the longest name.
    const std::pair<std::uint32_t, const char*> cases[] = {
        {1, "ESCAPE"},  {11, "0"},        {28, "ENTER"},       {39, ":"},         {41, "`"},
        {43, "\\"},     {57, "SPACE"},    {59, "F1"},          {82, "NUM PAD 0"}, {88, "F12"},
        {184, "R ALT"}, {203, "L ARROW"}, {208, "DOWN ARROW"}, {210, "INCERT"},   {211, "DELETE"},
    };
    for (auto [code, name] : cases) {
        Buffer buffer;
        GetKeyName(code, buffer.bytes);
        EXPECT_STREQ(buffer.bytes, name) << "code " << code;
    }
}

TEST(KeyNames, OnlyTheLowEightBitsOfTheCodeCount) {
    struct Case {
        std::uint32_t code;
        const char* name;  // nullptr: no name
    };
    const Case cases[] = {
        {0x1C8, "UP ARROW"}, {0xFFFFFF01, "ESCAPE"}, {0x1000039, "SPACE"},
        {0x100, nullptr},    {0x19D, nullptr},       {0xFFFFFF53, nullptr},
    };
    for (const Case& c : cases) {
        Buffer buffer;
        GetKeyName(c.code, buffer.bytes);
        if (c.name != nullptr) {
            EXPECT_STREQ(buffer.bytes, c.name) << std::hex << c.code;
        } else {
            EXPECT_EQ(buffer.bytes[0], kUntouched) << std::hex << c.code;
        }
    }
}

TEST(KeyNames, EveryNameFitsElevenBytes) {
    // The smallest buffer callers may pass; the sanitizer build catches a write past it.
    for (int code = 0; code < 256; ++code) {
        char buffer[11] = {};
        GetKeyName(static_cast<std::uint32_t>(code), buffer);
        EXPECT_LT(std::strlen(buffer), sizeof(buffer)) << "code " << code;
    }
}

}  // namespace
