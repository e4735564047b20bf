// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The settings text: reading it line by line with a default for whatever is wrong, writing it
// back with every line the game does not own kept, and the choice of the window mode.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "settings/player_settings.h"

namespace settings {

bool operator==(const PlayerSettings& a, const PlayerSettings& b) {
    return a.musicVolume == b.musicVolume && a.effectsVolume == b.effectsVolume &&
           a.musicSource == b.musicSource && a.fullscreen == b.fullscreen &&
           a.soundfont == b.soundfont && a.keys == b.keys;
}

void PrintTo(const PlayerSettings& s, std::ostream* out) {
    *out << "{music " << s.musicVolume << ", effects " << s.effectsVolume << ", source "
         << s.musicSource << ", fullscreen " << s.fullscreen << ", soundfont \"" << s.soundfont
         << "\", keys";
    for (std::uint32_t key : s.keys) *out << " " << key;
    *out << "}";
}

namespace {

// The lines a new file gets for the soundfont and the keys at their defaults.
const std::string kDefaultSoundfontAndKeys =
    "soundfont = \n"
    "key_turn_left = L ARROW\n"
    "key_turn_right = R ARROW\n"
    "key_thrust = UP ARROW\n"
    "key_fire = SPACE\n"
    "key_pause = P\n"
    "key_menu = ESCAPE\n"
    "key_screenshot = F1\n"
    "key_previous_track = I\n"
    "key_next_track = O\n";

TEST(SettingsTextTest, EverySettingSurvivesWritingAndReadingBack) {
    const PlayerSettings cases[] = {
        {},
        {-10000, -10000, Cd, false},
        {-350, -50, Midi, true},
        {0, -2500, Wav, false},
    };
    for (const PlayerSettings& values : cases) {
        const ParsedSettings back = ParseSettings(FormatSettings("", values));
        EXPECT_EQ(back.values, values);
        EXPECT_TRUE(back.problems.empty());
    }
}

TEST(SettingsTextTest, ReadsKeysWithBlanksCommentsAndWindowsLineEnds) {
    const ParsedSettings parsed = ParseSettings(
        "# kept by the game\n"
        "\n"
        "  music_volume=-500\r\n"
        "\teffects_volume\t =  -2000  \n"
        "   # music_source = cd\n"
        "music_source = midi\n"
        "fullscreen = false");  // no line break at the end
    EXPECT_EQ(parsed.values, (PlayerSettings{-500, -2000, Midi, false}));
    EXPECT_TRUE(parsed.problems.empty());
}

struct BadLineCase {
    const char* line;
    const char* problem;  // a piece of what the problem says
};

// Each bad line comes after lines that set every key to something other than its default, so
// the case shows both the problem's line number and the default coming back for that key
// alone (or nothing changing, for lines that name no key).
TEST(SettingsTextTest, EachKindOfBadLineIsReportedAndItsKeyGetsTheDefault) {
    const std::string good =
        "music_volume = -500\neffects_volume = -400\nmusic_source = cd\nfullscreen = false\n";
    const PlayerSettings goodValues{-500, -400, Cd, false};
    const BadLineCase cases[] = {
        {"just some words", "not a `key = value` line"},
        {"= 12", "not a `key = value` line"},
        {"volume = -500", "unknown key \"volume\""},
        {"Music_Volume = -500", "unknown key"},
        {"music_volume = loud", "bad value \"loud\" for music_volume"},
        {"music_volume =", "for music_volume"},
        {"music_volume = -500 dB", "for music_volume"},
        {"music_volume = 99999999999999999999999", "for music_volume"},
        {"effects_volume = 0x10", "for effects_volume"},
        {"music_source = mp3", "for music_source"},
        {"music_source = wave", "for music_source"},
        {"fullscreen = yes", "for fullscreen"},
        {"fullscreen = 1", "for fullscreen"},
    };
    for (const BadLineCase& c : cases) {
        SCOPED_TRACE(c.line);
        const ParsedSettings parsed = ParseSettings(good + c.line + "\n");
        ASSERT_EQ(parsed.problems.size(), 1u);
        EXPECT_EQ(parsed.problems[0].line, 5);
        EXPECT_NE(parsed.problems[0].what.find(c.problem), std::string::npos)
            << parsed.problems[0].what;
        PlayerSettings expected = goodValues;
        const std::string line = c.line;
        if (line.starts_with("music_volume")) expected.musicVolume = 0;
        if (line.starts_with("effects_volume")) expected.effectsVolume = 0;
        if (line.starts_with("music_source")) expected.musicSource = Wav;
        if (line.starts_with("fullscreen")) expected.fullscreen = true;
        EXPECT_EQ(parsed.values, expected);
    }
}

TEST(SettingsTextTest, GarbageGivesTheDefaultsAndAProblemPerLineWithoutEchoingIt) {
    std::string garbage;
    for (int i = 0; i < 300; ++i) garbage += static_cast<char>((i * 37) % 256);
    garbage += std::string(5000, 'x') + "=" + std::string(5000, '\x01') + "\n\n\x7f";
    const ParsedSettings parsed = ParseSettings(garbage);
    EXPECT_EQ(parsed.values, PlayerSettings{});
    ASSERT_FALSE(parsed.problems.empty());
    for (const LineProblem& problem : parsed.problems) {
        EXPECT_LT(problem.what.size(), 120u) << "a long line is shortened in the message";
        for (char c : problem.what) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << problem.what;
    }
}

TEST(SettingsTextTest, AVolumeBetweenStepsTakesTheNearestStep) {
    const struct {
        long long level;
        std::int32_t step;
    } cases[] = {
        {-10000, -10000},
        {0, 0},
        {-500, -500},
        {-975, -1000},
        {-926, -900},
        {-1234, -1000},
        {-7600, -10000},
        {-7400, -5000},
        {-7500, -10000},  // a tie: quieter
        {-325, -350},
        {-20000, -10000},
        {500, 0},
        {-9223372036854775807LL, -10000},
        {9223372036854775807LL, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NearestVolumeStep(c.level), c.step) << c.level;
        EXPECT_EQ(ParseSettings("music_volume = " + std::to_string(c.level)).values.musicVolume,
                  c.step)
            << c.level;
    }
}

TEST(SettingsTextTest, KeysAndSoundfontReadByNameWithOneProblemForEachBadLine) {
    const ParsedSettings parsed = ParseSettings(
        "key_fire = L CTRL\n"
        "key_thrust = w\n"
        "key_pause = CTRL\n"
        "key_menu = W\n"
        "soundfont =  /home/me/My Font.sf2 \n");
    PlayerSettings expected;
    expected.keys[3] = 29;  // fire on L CTRL
    expected.keys[2] = 17;  // thrust on W
    expected.soundfont = "/home/me/My Font.sf2";
    EXPECT_EQ(parsed.values, expected);
    ASSERT_EQ(parsed.problems.size(), 2u);
    EXPECT_EQ(parsed.problems[0].line, 3);
    EXPECT_EQ(parsed.problems[0].what, "bad value \"CTRL\" for key_pause");
    EXPECT_EQ(parsed.problems[1].line, 4);
    EXPECT_EQ(parsed.problems[1].what,
              "key_menu = W: that key is key_thrust's; it stays on ESCAPE");

    // Written back by name, they read back the same.
    const std::string written = FormatSettings("", parsed.values);
    EXPECT_NE(written.find("key_fire = L CTRL\nkey_pause = P\nkey_menu = ESCAPE\n"),
              std::string::npos)
        << written;
    EXPECT_EQ(ParseSettings(written).values, expected);
    EXPECT_TRUE(ParseSettings(written).problems.empty());
}

TEST(SettingsTextTest, WritingBackKeepsEveryLineTheGameDoesNotOwn) {
    const std::string previous =
        "# my settings\n"
        "window_scale = 3\n"
        "music_volume = -200\n"
        "this line is not a setting\n"
        "music_volume = loud\n"
        "\n"
        "fullscreen=true\n";
    const std::string written = FormatSettings(previous, {-1000, -50, Midi, false});
    EXPECT_EQ(written,
              "# my settings\n"
              "window_scale = 3\n"
              "music_volume = -1000\n"
              "this line is not a setting\n"
              "music_volume = -1000\n"
              "\n"
              "fullscreen = false\n"
              "effects_volume = -50\n"
              "music_source = midi\n" +
                  kDefaultSoundfontAndKeys);
    // Written text reads back to the same values, and writing it again changes nothing.
    EXPECT_EQ(ParseSettings(written).values, (PlayerSettings{-1000, -50, Midi, false}));
    EXPECT_EQ(FormatSettings(written, {-1000, -50, Midi, false}), written);
}

// Values are words in any case and keys by any of their names; a line that already says the
// value is written back as the player wrote it, and only a changed one is rewritten.
TEST(SettingsTextTest, ValuesInAnyCaseAndPlainKeyNamesAreReadAndKeptAsWritten) {
    const std::string text =
        "music_source = MIDI\n"
        "fullscreen = False\n"
        "key_fire = insert\n"
        "key_thrust = R CTRL\n"
        "music_volume = -975\n";
    const ParsedSettings parsed = ParseSettings(text);
    EXPECT_TRUE(parsed.problems.empty());
    PlayerSettings expected;
    expected.musicSource = Midi;
    expected.fullscreen = false;
    expected.keys[3] = 210;  // fire on INCERT
    expected.keys[2] = 157;  // thrust on right Ctrl
    expected.musicVolume = -1000;
    EXPECT_EQ(parsed.values, expected);
    EXPECT_EQ(FormatSettings(text, expected),
              text +
                  "effects_volume = 0\nsoundfont = \nkey_turn_left = L ARROW\n"
                  "key_turn_right = R ARROW\nkey_pause = P\nkey_menu = ESCAPE\n"
                  "key_screenshot = F1\nkey_previous_track = I\nkey_next_track = O\n");
    PlayerSettings changed = expected;
    changed.musicSource = Cd;
    changed.keys[3] = 57;
    const std::string rewritten = FormatSettings(text, changed);
    EXPECT_EQ(rewritten.substr(0, rewritten.find("music_volume")),
              "music_source = cd\nfullscreen = False\nkey_fire = SPACE\nkey_thrust = R CTRL\n");
    // Right Ctrl, which the key test cannot name, is written by its plain spelling.
    const std::string fresh = FormatSettings("", expected);
    EXPECT_NE(fresh.find("key_thrust = R CTRL\n"), std::string::npos) << fresh;
    EXPECT_EQ(ParseSettings(fresh).values, expected);
}

// A file saved by a Windows editor: a byte order mark and CRLF line breaks. It reads as any
// other, and goes back with its mark and with CRLF on every line, the new ones included.
TEST(SettingsTextTest, AByteOrderMarkAndWindowsLineBreaksAreReadAndKept) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string text = bom + "music_volume = -500\r\n# mine\r\nfullscreen = false";
    const ParsedSettings parsed = ParseSettings(text);
    EXPECT_TRUE(parsed.problems.empty()) << parsed.problems[0].what;
    EXPECT_EQ(parsed.values, (PlayerSettings{-500, 0, Wav, false}));

    const std::string written = FormatSettings(text, {-1000, 0, Wav, false});
    EXPECT_TRUE(written.starts_with(bom + "music_volume = -1000\r\n# mine\r\nfullscreen = false\r\n"
                                          "effects_volume = 0\r\n"))
        << written;
    std::size_t lines = 0;
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (written[i] != '\n') continue;
        ++lines;
        EXPECT_TRUE(i > 0 && written[i - 1] == '\r') << "a bare LF at byte " << i;
    }
    EXPECT_EQ(lines, SettingKeys().size() + 1);
    EXPECT_EQ(ParseSettings(written).values, (PlayerSettings{-1000, 0, Wav, false}));
    EXPECT_EQ(FormatSettings(written, {-1000, 0, Wav, false}), written);
    // Without a mark, none is added.
    EXPECT_FALSE(FormatSettings("music_volume = 0\r\n", {}).starts_with(bom));
}

TEST(SettingsTextTest, TheCommandLineWinsThenTheEnvironmentThenTheFile) {
    const struct {
        std::optional<bool> commandLine;
        const char* environment;
        bool file;
        bool fullscreen;
    } cases[] = {
        {std::nullopt, nullptr, true, true}, {std::nullopt, nullptr, false, false},
        {std::nullopt, "1", true, false},    {std::nullopt, "yes", true, false},
        {std::nullopt, "0", true, true},     {std::nullopt, "", true, true},
        {std::nullopt, "0", false, false},   {true, "1", false, true},
        {false, nullptr, true, false},       {true, nullptr, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StartsFullscreen(c.commandLine, c.environment, c.file), c.fullscreen)
            << "command line " << (c.commandLine ? (*c.commandLine ? "full" : "window") : "-")
            << ", BRAKMOOR_WINDOWED " << (c.environment ? c.environment : "unset") << ", file "
            << c.file;
    }
}

}  // namespace
}  // namespace settings
