// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "input/key_names.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace {

struct KeyName {
    std::uint8_t scanCode;
    const char* name;
};

// The keys the key test can name. Key 39 is named by its shifted character; the numeric pad's
// operator keys, the lock keys, right Ctrl and most extended keys have no name.
constexpr KeyName kKeyNames[] = {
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

// What players type for keys the key test names otherwise or not at all: the insert key as it
// is printed, the semicolon key by its own character, right Ctrl (which the key test cannot
// name), and the modifiers written out. The first spelling of a key is the one the settings
// file gets for a key without a key-test name.
constexpr KeyName kPlainSpellings[] = {
    {210, "INSERT"},     {39, ";"},          {157, "R CTRL"},
    {157, "RIGHT CTRL"}, {184, "RIGHT ALT"}, {54, "RIGHT SHIFT"},
    {29, "LEFT CTRL"},   {56, "LEFT ALT"},   {42, "LEFT SHIFT"},
};

bool SameLetters(std::string_view known, std::string_view name) {
    return known.size() == name.size() &&
           std::equal(known.begin(), known.end(), name.begin(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) ==
                      std::toupper(static_cast<unsigned char>(b));
           });
}

constexpr std::array<const char*, 256> BuildNameTable() {
    std::array<const char*, 256> table{};
    for (const KeyName& key : kKeyNames) table[key.scanCode] = key.name;
    return table;
}

constexpr std::array<const char*, 256> kNameByScanCode = BuildNameTable();

}  // namespace

void GetKeyName(std::uint32_t scanCode, char* buffer) {
    const char* name = kNameByScanCode[scanCode & 0xFF];
    if (name == nullptr) return;
    std::memcpy(buffer, name, std::strlen(name) + 1);
}

std::uint32_t FindKeyByName(std::string_view name) {
    for (const KeyName& key : kKeyNames) {
        if (SameLetters(key.name, name)) return key.scanCode;
    }
    for (const KeyName& key : kPlainSpellings) {
        if (SameLetters(key.name, name)) return key.scanCode;
    }
    return 0;
}

const char* SettingsKeyName(std::uint32_t scanCode) {
    if (const char* name = kNameByScanCode[scanCode & 0xFF]) return name;
    for (const KeyName& key : kPlainSpellings) {
        if (key.scanCode == (scanCode & 0xFF)) return key.name;
    }
    return "";
}
