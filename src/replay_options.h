// The command-line options of recording and replaying a game.
#pragma once

#include <string>

struct ReplayOptions {
    std::string recordPath;  // --record FILE
    std::string replayPath;  // --replay FILE
    bool fast = false;       // --fast, with --replay only
    std::string error;       // what was wrong; empty when the line was understood
};

// Reads argv[1..argc-1]; FILE may follow as the next word or after '='.
ReplayOptions ParseReplayOptions(int argc, const char* const* argv);
