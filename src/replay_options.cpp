/*
 * Turns the command line into record or replay choices. It stops at the first unknown or
 * incomplete word, then checks how the choices combine, and reports any problem in the error text
 * instead of failing.
 */
#include "replay_options.h"

#include <cstring>
#include <string_view>

ReplayOptions ParseReplayOptions(int argc, const char* const* argv) {
    ReplayOptions options;
    for (int i = 1; i < argc && options.error.empty(); ++i) {
        const std::string_view word = argv[i];
        const std::size_t equals = word.find('=');
        const std::string_view name = word.substr(0, equals);
        // A word with '=' such as "--fast=1" falls through here and is rejected as an unknown
        // option.
        if (name == "--fast" && equals == std::string_view::npos) {
            options.fast = true;
            continue;
        }
        if (name != "--record" && name != "--replay") {
            options.error = "unknown option " + std::string(word);
            break;
        }
        std::string value;
        if (equals != std::string_view::npos) {
            value = word.substr(equals + 1);
        } else if (i + 1 < argc) {
            // The next word is taken whatever it is, so "--record --fast" records into a file
            // named "--fast".
            value = argv[++i];
        }
        if (value.empty()) {
            options.error = std::string(name) + " needs a FILE";
        } else {
            (name == "--record" ? options.recordPath : options.replayPath) = value;
        }
    }
    if (options.error.empty()) {
        if (!options.recordPath.empty() && !options.replayPath.empty()) {
            options.error = "--record and --replay cannot be used together";
        } else if (options.fast && options.replayPath.empty()) {
            options.error = "--fast goes with --replay";
        }
    }
    return options;
}
