// Key names for the menu's key test, for every scan code.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "input/key_names.h"

namespace {

// The named keys by scan code, as the key test shows them.
const std::map<int, std::string>& NamedKeys() {
    static const std::map<int, std::string> names = {
        {1, "ESCAPE"},      {2, "1"},
        {3, "2"},           {4, "3"},
        {5, "4"},           {6, "5"},
        {7, "6"},           {8, "7"},
        {9, "8"},           {10, "9"},
        {11, "0"},          {12, "-"},
        {13, "="},          {14, "BACKSPACE"},
        {15, "TAB"},        {16, "Q"},
        {17, "W"},          {18, "E"},
        {19, "R"},          {20, "T"},
        {21, "Y"},          {22, "U"},
        {23, "I"},          {24, "O"},
        {25, "P"},          {26, "["},
        {27, "]"},          {28, "ENTER"},
        {29, "L CTRL"},     {30, "A"},
        {31, "S"},          {32, "D"},
        {33, "F"},          {34, "G"},
        {35, "H"},          {36, "J"},
        {37, "K"},          {38, "L"},
        {39, ":"},          {40, "'"},
        {41, "`"},          {42, "L SHIFT"},
        {43, "\\"},         {44, "Z"},
        {45, "X"},          {46, "C"},
        {47, "V"},          {48, "B"},
        {49, "N"},          {50, "M"},
        {51, ","},          {52, "."},
        {53, "/"},          {54, "R SHIFT"},
        {56, "L ALT"},      {57, "SPACE"},
        {59, "F1"},         {60, "F2"},
        {61, "F3"},         {62, "F4"},
        {63, "F5"},         {64, "F6"},
        {65, "F7"},         {66, "F8"},
        {67, "F9"},         {68, "F10"},
        {71, "NUM PAD 7"},  {72, "NUM PAD 8"},
        {73, "NUM PAD 9"},  {75, "NUM PAD 4"},
        {76, "NUM PAD 5"},  {77, "NUM PAD 6"},
        {79, "NUM PAD 1"},  {80, "NUM PAD 2"},
        {81, "NUM PAD 3"},  {82, "NUM PAD 0"},
        {87, "F11"},        {88, "F12"},
        {184, "R ALT"},     {199, "HOME"},
        {200, "UP ARROW"},  {201, "PAGE UP"},
        {203, "L ARROW"},   {205, "R ARROW"},
        {207, "END"},       {208, "DOWN ARROW"},
        {209, "PAGE DOWN"}, {210, "INCERT"},
        {211, "DELETE"},
    };
    return names;
}

constexpr char kUntouched = '\x5A';

// The menu's buffer size; every byte starts as a marker so writes beyond the name show.
struct Buffer {
    char bytes[28];
    Buffer() { std::memset(bytes, kUntouched, sizeof(bytes)); }
};

TEST(KeyNames, EveryScanCodeGivesItsNameOrLeavesTheBufferAlone) {
    ASSERT_EQ(NamedKeys().size(), 89u);
    int named = 0;
    for (int code = 0; code < 256; ++code) {
        Buffer buffer;
        GetKeyName(static_cast<std::uint32_t>(code), buffer.bytes);
        const auto it = NamedKeys().find(code);
        if (it == NamedKeys().end()) {
            for (char ch : buffer.bytes) ASSERT_EQ(ch, kUntouched) << "code " << code;
            continue;
        }
        ++named;
        const std::string& name = it->second;
        EXPECT_EQ(std::string(buffer.bytes), name) << "code " << code;
        for (std::size_t i = name.size() + 1; i < sizeof(buffer.bytes); ++i) {
            ASSERT_EQ(buffer.bytes[i], kUntouched) << "code " << code << " wrote past its name";
        }
    }
    EXPECT_EQ(named, 89);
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
