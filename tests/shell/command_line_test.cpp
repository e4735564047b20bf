// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The command line: the options of the table, the words that are no option, and the usage text
// made from the same table.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "support/scoped_folders.h"
#include "support/test_host_fixture.h"

namespace {

CommandLine Parse(std::vector<const char*> words) {
    // The program name goes first, as argv starts, so each case lists only its options.
    words.insert(words.begin(), "brakmoor");
    return ParseCommandLine(static_cast<int>(words.size()), words.data());
}

TEST(CommandLineTest, UnderstandsEachOptionAndTheLastWindowChoiceWins) {
    // With no words there is no error and the window choice stays unset, which leaves the choice
    // to the environment and the file.
    EXPECT_TRUE(Parse({}).error.empty());
    EXPECT_FALSE(Parse({}).fullscreen.has_value());
    EXPECT_TRUE(Parse({"--help"}).showHelp);
    EXPECT_TRUE(Parse({"--version"}).showVersion);
    EXPECT_EQ(Parse({"--window"}).fullscreen, false);
    EXPECT_EQ(Parse({"--fullscreen"}).fullscreen, true);
    // Of --window and --fullscreen, the later one on the line decides.
    EXPECT_EQ(Parse({"--fullscreen", "--window"}).fullscreen, false);
    EXPECT_EQ(Parse({"--window", "--fullscreen"}).fullscreen, true);
    EXPECT_TRUE(Parse({"--window", "--help"}).showHelp);
    // An option's value can be given after '=' here, or as the next word, as with --record below.
    const CommandLine replay = Parse({"--replay=game.rec", "--window", "--fast"});
    EXPECT_EQ(replay.replayPath, "game.rec");
    EXPECT_EQ(replay.fullscreen, false);
    EXPECT_TRUE(replay.fast);
    EXPECT_EQ(Parse({"--record", "game.rec"}).recordPath, "game.rec");
}

TEST(CommandLineTest, RefusesWhatItDoesNotKnow) {
    const struct {
        std::vector<const char*> words;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-h"}, "unknown option '-h'"},
        {{"--window", "--Window"}, "unknown option '--Window'"},
        {{"level2"}, "unexpected 'level2'"},
        {{"--window=yes"}, "--window takes no value"},
        {{"--"}, "unknown option '--'"},
        // An empty FILE is no file: without this, "--record=" started an unrecorded game.
        {{"--record="}, "--record needs FILE"},
        {{"--replay="}, "--replay needs FILE"},
        {{"--replay", ""}, "--replay needs FILE"},
        {{"--record"}, "--record needs FILE"},
    };
    for (const auto& c : cases) {
        // Only the error text is compared, and it must match exactly.
        EXPECT_EQ(Parse(c.words).error, c.error);
    }
}

TEST(CommandLineTest, TheUsageHasALineForEveryOptionOfTheTable) {
    const std::string usage = UsageText();
    // rfind from position 0 returning 0 means the usage text begins with this line.
    EXPECT_EQ(usage.rfind("Usage: brakmoor [OPTION]...\n", 0), 0u);
    for (const CommandLineOption& option : CommandLineOptions()) {
        const std::string line = std::string("  ") + option.name;
        const std::size_t at = usage.find(line);
        ASSERT_NE(at, std::string::npos) << option.name;
        // The help text is searched from the option's own line onward, so it must come after the
        // name.
        EXPECT_NE(usage.find(option.help, at), std::string::npos) << option.name;
    }
    EXPECT_EQ(VersionText().rfind("Brakmoor ", 0), 0u);
}

TEST(CommandLineTest, TheManualPageNamesEveryOptionOfTheTable) {
    // The manual is read from its template in the source tree, found through the test fixture's
    // SourceDir.
    const std::optional<std::string> manual = ReadWholeFile(SourceDir() + "/dist/brakmoor.6.in");
    ASSERT_TRUE(manual.has_value());
    for (const CommandLineOption& option : CommandLineOptions()) {
        // The manual writes each dash as "\\-".
        std::string name;
        // For example, "--window" becomes "\-\-window".
        for (const char* c = option.name; *c != '\0'; ++c)
            name += *c == '-' ? "\\-" : std::string(1, *c);
        // An option with an argument is one tag, the option bold and its argument italic.
        const std::string tag = option.argument == nullptr
                                    ? ".B " + name + "\n"
                                    : ".BI " + name + " \" " + option.argument + "\"\n";
        EXPECT_NE(manual->find(tag), std::string::npos) << option.name;
    }
}

}  // namespace
