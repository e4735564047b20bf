// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "settings/player_settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "input/key_names.h"

namespace settings {

namespace {

// Whether two words are the same but for the case of their letters.
bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Kinds of value. Each kind reads and writes a member of any settings field of its type, so a
// new key is one line of the table below.
struct Volume {
    template <auto Member>
    static bool Read(std::string_view text, PlayerSettings& into) {
        std::int64_t level = 0;
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, level);
        if (text.empty() || error != std::errc{} || stop != end) return false;
        into.*Member = NearestVolumeStep(level);
        return true;
    }
    template <auto Member>
    static std::string Write(const PlayerSettings& from) {
        return std::to_string(from.*Member);
    }
};

struct Switch {
    template <auto Member>
    static bool Read(std::string_view text, PlayerSettings& into) {
        if (!SameWord(text, "true") && !SameWord(text, "false")) return false;
        into.*Member = SameWord(text, "true");
        return true;
    }
    template <auto Member>
    static std::string Write(const PlayerSettings& from) {
        return from.*Member ? "true" : "false";
    }
};

// The music sources by the words the options page shows.
struct Source {
    struct Word {
        SoundSystem system;
        const char* word;
    };
    static constexpr Word kWords[] = {{Wav, "wav"}, {Cd, "cd"}, {Midi, "midi"}};

    template <auto Member>
    static bool Read(std::string_view text, PlayerSettings& into) {
        for (const Word& source : kWords) {
            if (SameWord(text, source.word)) {
                into.*Member = source.system;
                return true;
            }
        }
        return false;
    }
    template <auto Member>
    static std::string Write(const PlayerSettings& from) {
        for (const Word& source : kWords) {
            if (from.*Member == source.system) return source.word;
        }
        return kWords[0].word;
    }
};

// Any text, the blanks around it dropped; empty for none.
struct Path {
    template <auto Member>
    static bool Read(std::string_view text, PlayerSettings& into) {
        into.*Member = std::string(text);
        return true;
    }
    template <auto Member>
    static std::string Write(const PlayerSettings& from) {
        return from.*Member;
    }
};

// The key of bindable action `Action`, by the name the menu's key test shows.
template <std::size_t Action>
bool ReadPlayerKey(std::string_view text, PlayerSettings& into) {
    const std::uint32_t key = FindKeyByName(text);
    if (key == 0) return false;
    into.keys[Action] = key;
    return true;
}

template <std::size_t Action>
std::string WritePlayerKey(const PlayerSettings& from) {
    return KeyNameFor(from.keys[Action]);
}

template <std::size_t Action>
void ResetPlayerKey(PlayerSettings& settings) {
    settings.keys[Action] = DefaultPlayerKeys()[Action];
}

template <std::size_t... Actions>
void AddPlayerKeys(std::vector<SettingKey>& keys, std::index_sequence<Actions...>) {
    (keys.push_back({kBindableActions[Actions].setting, &ReadPlayerKey<Actions>,
                     &WritePlayerKey<Actions>, &ResetPlayerKey<Actions>}),
     ...);
}

template <auto Member>
void ResetToDefault(PlayerSettings& settings) {
    settings.*Member = PlayerSettings{}.*Member;
}

template <typename Kind, auto Member>
SettingKey Key(const char* name) {
    return {name, &Kind::template Read<Member>, &Kind::template Write<Member>,
            &ResetToDefault<Member>};
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

// Splits `key = value`; false when the line has no '=' or no key.
bool SplitLine(std::string_view line, KeyLine& out) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return false;
    out.key = Trim(line.substr(0, equals));
    out.value = Trim(line.substr(equals + 1));
    return !out.key.empty();
}

bool IsComment(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    return trimmed.empty() || trimmed.front() == '#';
}

const SettingKey* FindKey(std::string_view name) {
    for (const SettingKey& key : SettingKeys()) {
        if (name == key.name) return &key;
    }
    return nullptr;
}

// The byte order mark some editors put at the start of a UTF-8 file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutByteOrderMark(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return text;
}

// The line break a text uses: that of its first line, "\r\n" or "\n" (also for a text of one
// line or none).
std::string_view LineBreakOf(std::string_view text) {
    const std::size_t end = text.find('\n');
    return end != std::string_view::npos && end > 0 && text[end - 1] == '\r' ? "\r\n" : "\n";
}

// Calls `each(text, number)` for every line of `text`, without its line break.
template <typename Each>
void ForEachLine(std::string_view text, Each each) {
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        each(line, ++number);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

// What a problem line says about its text: short, printable, never the whole of a long line.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 40;
    std::string out = "\"";
    for (char c : text.substr(0, kShown)) {
        out += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    if (text.size() > kShown) out += "...";
    out += '"';
    return out;
}

}  // namespace

const std::vector<SettingKey>& SettingKeys() {
    static const std::vector<SettingKey> keys = [] {
        std::vector<SettingKey> table = {
            Key<Volume, &PlayerSettings::musicVolume>("music_volume"),
            Key<Volume, &PlayerSettings::effectsVolume>("effects_volume"),
            Key<Source, &PlayerSettings::musicSource>("music_source"),
            Key<Switch, &PlayerSettings::fullscreen>("fullscreen"),
            Key<Path, &PlayerSettings::soundfont>("soundfont"),
        };
        AddPlayerKeys(table, std::make_index_sequence<kBindableActionCount>{});
        return table;
    }();
    return keys;
}

ParsedSettings ParseSettings(std::string_view text) {
    ParsedSettings parsed;
    // The line that last set each key, for the problems found across lines.
    std::vector<int> lineOf(SettingKeys().size(), 0);
    ForEachLine(WithoutByteOrderMark(text), [&](std::string_view line, int number) {
        if (IsComment(line)) return;
        KeyLine pair;
        if (!SplitLine(line, pair)) {
            parsed.problems.push_back({number, "not a `key = value` line: " + Quoted(Trim(line))});
            return;
        }
        const SettingKey* key = FindKey(pair.key);
        if (key == nullptr) {
            parsed.problems.push_back({number, "unknown key " + Quoted(pair.key)});
            return;
        }
        lineOf[static_cast<std::size_t>(key - SettingKeys().data())] = number;
        if (!key->read(pair.value, parsed.values)) {
            // The default goes back for this key alone; a later line may still set it.
            key->reset(parsed.values);
            parsed.problems.push_back(
                {number, std::string("bad value ") + Quoted(pair.value) + " for " + key->name});
        }
    });
    for (const KeyClash& clash : SeparateClashingKeys(parsed.values.keys)) {
        const SettingKey* key = FindKey(kBindableActions[clash.action].setting);
        parsed.problems.push_back(
            {lineOf[static_cast<std::size_t>(key - SettingKeys().data())], clash.what});
    }
    return parsed;
}

std::string FormatSettings(std::string_view previous, const PlayerSettings& values) {
    // The file keeps its own form: its byte order mark and its line breaks.
    std::string out(previous.starts_with(kByteOrderMark) ? kByteOrderMark : "");
    const std::string_view lineBreak = LineBreakOf(previous);
    std::vector<bool> written(SettingKeys().size(), false);
    const std::string_view lines = WithoutByteOrderMark(previous);
    ForEachLine(lines, [&](std::string_view line, int) {
        // Each line keeps its own break; a last line without one gets the file's.
        const bool unbroken = line.data() + line.size() == lines.data() + lines.size();
        const std::string_view ownBreak = unbroken               ? lineBreak
                                          : line.ends_with('\r') ? std::string_view("\r\n")
                                                                 : std::string_view("\n");
        if (line.ends_with('\r')) line.remove_suffix(1);
        KeyLine pair;
        const SettingKey* key = nullptr;
        if (!IsComment(line) && SplitLine(line, pair)) key = FindKey(pair.key);
        if (key == nullptr) {
            out.append(line);
        } else {
            // A line that already says the value stays as the player wrote it ("INSERT",
            // "MIDI", "-975"); any other is rewritten.
            PlayerSettings asWritten = values;
            const std::string value = key->write(values);
            if (key->read(pair.value, asWritten) && key->write(asWritten) == value) {
                out.append(line);
            } else {
                out += std::string(key->name) + " = " + value;
            }
            written[static_cast<std::size_t>(key - SettingKeys().data())] = true;
        }
        out += ownBreak;
    });
    for (std::size_t i = 0; i < SettingKeys().size(); ++i) {
        if (written[i]) continue;
        const SettingKey& key = SettingKeys()[i];
        out += std::string(key.name) + " = " + key.write(values);
        out += lineBreak;
    }
    return out;
}

std::int32_t NearestVolumeStep(std::int64_t level) {
    // Beyond the table's ends the end step is nearest; clamping first keeps the sums small.
    if (level < VolumeSteps.front()) return VolumeSteps.front();
    if (level > VolumeSteps.back()) return VolumeSteps.back();
    std::int32_t best = VolumeSteps.front();
    std::int64_t bestDistance = -1;
    for (std::int32_t step : VolumeSteps) {
        const std::int64_t distance = level > step ? level - step : step - level;
        if (bestDistance < 0 || distance < bestDistance) {
            best = step;
            bestDistance = distance;
        }
    }
    return best;
}

bool StartsFullscreen(std::optional<bool> commandLine, const char* windowedEnvironment,
                      bool fromFile) {
    if (commandLine.has_value()) return *commandLine;
    if (windowedEnvironment != nullptr && windowedEnvironment[0] != '\0' &&
        std::strcmp(windowedEnvironment, "0") != 0) {
        return false;
    }
    return fromFile;
}

}  // namespace settings
