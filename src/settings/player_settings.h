// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The player's settings kept between runs: the values, the table of keys the settings file
// knows, and the text of that file (reading forgives, writing keeps what it does not know).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/player_keys.h"
#include "menu/sound_options.h"

namespace settings {

// Every value starts at the game's own default; a key missing from the file or written wrong
// keeps it.
struct PlayerSettings {
    std::int32_t musicVolume = 0;    // hundredths of a decibel, one of VolumeSteps
    std::int32_t effectsVolume = 0;  // hundredths of a decibel, one of VolumeSteps
    SoundSystem musicSource = Wav;
    bool fullscreen = true;
    std::string soundfont;                  // the player's soundfont for MIDI music; "" for none
    PlayerKeys keys = DefaultPlayerKeys();  // the player's keys, in kBindableActions order
};

// One key of the file: its name, how its value text is read into the settings (false when the
// text is not a value of this key), how it is written out, and how its setting goes back to
// the default.
struct SettingKey {
    const char* name;
    bool (*read)(std::string_view text, PlayerSettings& into);
    std::string (*write)(const PlayerSettings& from);
    void (*reset)(PlayerSettings& settings);
};

// The keys, in the order a new file lists them.
const std::vector<SettingKey>& SettingKeys();

// Something wrong on one line of a settings text; `line` counts from 1.
struct LineProblem {
    int line;
    std::string what;
};

struct ParsedSettings {
    PlayerSettings values;
    std::vector<LineProblem> problems;
};

// Reads `key = value` lines, with LF or CRLF line breaks and an optional UTF-8 byte order mark;
// blank lines and lines whose first non-blank character is '#' are comments. Key names are
// exact; values are words in any case (`MIDI`, `True`) or key names as FindKeyByName reads them. A
// line that is not `key = value`, a key the table does not know, or a value the key cannot take is
// a problem; a known key given twice takes the last value. Two actions put on one key are a problem
// on the line of the one that goes back to its default key.
ParsedSettings ParseSettings(std::string_view text);

// The text to store for `values`: `previous` line by line with each known key's line rewritten
// in place where it says another value, every other line (comments, unknown keys, lines that
// are not settings, known keys already saying the value) kept as it was, and the known keys
// that `previous` lacks added at the end. The text keeps the byte order mark and the line
// breaks of `previous`.
std::string FormatSettings(std::string_view previous, const PlayerSettings& values);

// The volume step nearest to `level` (a tie goes to the quieter step).
std::int32_t NearestVolumeStep(std::int64_t level);

// Whether the game starts in full screen: the command line wins (when it says anything), then
// BRAKMOOR_WINDOWED (set, non-empty and not "0" means a window), then the file.
bool StartsFullscreen(std::optional<bool> commandLine, const char* windowedEnvironment,
                      bool fromFile);

}  // namespace settings
