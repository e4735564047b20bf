// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "command_line.h"

#include <cstring>
#include <string_view>

#ifndef BRAKMOOR_VERSION
// Builds that do not define the version macro report the version as "unknown".
#define BRAKMOOR_VERSION "unknown"
#endif

// The table is built once, on first call, and shared by the parser and the usage text, so its
// order is the order of the help lines. An entry with a null argument is a flag; otherwise it
// names the value the option needs. Each entry's function writes its effect into the CommandLine
// being built.
const std::vector<CommandLineOption>& CommandLineOptions() {
    static const std::vector<CommandLineOption> options = {
        {"--help", nullptr, "show this help and exit",
         [](CommandLine& c, const char*) { c.showHelp = true; }},
        {"--version", nullptr, "show the version and exit",
         [](CommandLine& c, const char*) { c.showVersion = true; }},
        {"--window", nullptr, "play in a window this time (the settings file keeps its choice)",
         [](CommandLine& c, const char*) { c.fullscreen = false; }},
        {"--fullscreen", nullptr, "play in full screen this time",
         [](CommandLine& c, const char*) { c.fullscreen = true; }},
        {"--record", "FILE", "play and record the game into FILE",
         [](CommandLine& c, const char* file) { c.recordPath = file; }},
        {"--replay", "FILE", "play the game recorded in FILE again",
         [](CommandLine& c, const char* file) { c.replayPath = file; }},
        {"--fast", nullptr, "with --replay: as fast as the machine goes, without sound",
         [](CommandLine& c, const char*) { c.fast = true; }},
    };
    return options;
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine parsed;
    // Parsing stops at the first error, so the message names only the first bad word; argv[0] is
    // the program name and is skipped.
    for (int i = 1; i < argc && parsed.error.empty(); ++i) {
        const std::string_view word = argv[i];
        // A word may carry its value after '=': for "--record=game.rec", equals is 8, the name is
        // "--record" and the value starts 9 characters in, at "game.rec".
        const std::size_t equals = word.find('=');
        const std::string_view name = word.substr(0, equals);
        const CommandLineOption* found = nullptr;
        for (const CommandLineOption& option : CommandLineOptions()) {
            if (name == option.name) found = &option;
        }
        if (found == nullptr) {
            // A word without a leading dash, including one that starts with '=', is reported as
            // unexpected rather than as an unknown option.
            parsed.error = word.starts_with("-") ? "unknown option '" + std::string(word) + "'"
                                                 : "unexpected '" + std::string(word) + "'";
        } else if (found->argument == nullptr) {
            if (equals != std::string_view::npos) {
                parsed.error = std::string(found->name) + " takes no value";
            } else {
                found->apply(parsed, nullptr);
            }
        } else {
            // Without '=', the next word is taken as the value whatever it looks like, so
            // "--record --fast" records into a file named "--fast". After the last word there is
            // no value.
            const char* value = equals != std::string_view::npos ? argv[i] + equals + 1
                                : i + 1 < argc                   ? argv[++i]
                                                                 : nullptr;
            // An empty FILE would otherwise mean no --record or --replay at all, and start a
            // game that is neither.
            if (value == nullptr || value[0] == '\0') {
                parsed.error = std::string(found->name) + " needs " + found->argument;
            } else {
                found->apply(parsed, value);
            }
        }
    }
    // These checks run only after every word is read, so an option given later still counts, and
    // they apply even with --help or --version.
    if (parsed.error.empty()) {
        if (!parsed.recordPath.empty() && !parsed.replayPath.empty()) {
            parsed.error = "--record and --replay cannot be used together";
        } else if (parsed.fast && parsed.replayPath.empty()) {
            parsed.error = "--fast goes with --replay";
        }
    }
    return parsed;
}

std::string UsageText() {
    std::string text = "Usage: brakmoor [OPTION]...\nPlay Brakmoor.\n\n";
    for (const CommandLineOption& option : CommandLineOptions()) {
        std::string left = std::string("  ") + option.name;
        if (option.argument != nullptr) left += std::string(" ") + option.argument;
        // The left part is padded to 22 columns: "  --replay FILE" is 15 characters and gets 7
        // spaces. A left part of 22 or more keeps two spaces before its help.
        if (left.size() < 22)
            left.resize(22, ' ');
        else
            left += "  ";
        text += left + option.help + "\n";
    }
    return text;
}

std::string VersionText() {
    return std::string("Brakmoor ") + BRAKMOOR_VERSION;
}
