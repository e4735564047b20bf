// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The program's command line: one table of options, from which the parser and the usage text
// are both made.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool showHelp = false;
    bool showVersion = false;
    std::optional<bool> fullscreen;  // --window / --fullscreen, the last one given
    std::string recordPath;          // --record FILE
    std::string replayPath;          // --replay FILE
    bool fast = false;               // --fast, with --replay only
    std::string error;               // what was wrong; empty when the line was understood
};

// One option: its name, the name of its argument (nullptr when it takes none), the line of
// help, and what it does to the parsed command line (`argument` is nullptr for options that
// take none).
struct CommandLineOption {
    const char* name;
    const char* argument;
    const char* help;
    void (*apply)(CommandLine& into, const char* argument);
};

const std::vector<CommandLineOption>& CommandLineOptions();

// Reads argv[1..argc-1]. An option with an argument takes it as "--name VALUE" or
// "--name=VALUE". Anything unknown, a missing argument or a word that is no option sets
// `error`.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The usage text, one line per option of the table.
std::string UsageText();
// "Brakmoor <version>".
std::string VersionText();
