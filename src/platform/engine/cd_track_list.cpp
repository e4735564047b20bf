// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Which files of the disc's folder are its tracks; the same on every build, whatever decodes them.
#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine/cd_track_file.h"

namespace platform {

namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

constexpr std::array<const char*, 5> kExtensions = {"wav", "flac", "ogg", "opus", "mp3"};

// The track number and the rank of a file name, or 0 when the name is not a track's. The rank
// orders files that name the same track: lower wins.
int TrackOfName(const std::string& name, int& rank) {
    const std::string lower = Lower(name);
    if (lower.rfind("track", 0) != 0) return 0;
    std::size_t digits = 0;
    while (5 + digits < lower.size() &&
           std::isdigit(static_cast<unsigned char>(lower[5 + digits]))) {
        ++digits;
    }
    if (digits < 1 || digits > 2 || 5 + digits >= lower.size() || lower[5 + digits] != '.') {
        return 0;
    }
    const std::string extension = lower.substr(6 + digits);
    const auto found = std::find(kExtensions.begin(), kExtensions.end(), extension);
    if (found == kExtensions.end()) return 0;
    const int number = std::stoi(lower.substr(5, digits));
    rank = static_cast<int>(found - kExtensions.begin()) * 2 + (digits == 2 ? 0 : 1);
    return number;
}

}  // namespace

std::vector<std::string> ListCdTrackFiles(const std::string& folder) {
    std::vector<std::string> paths(kMaxCdTracks);
    std::vector<int> ranks(kMaxCdTracks, 0);
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        int rank = 0;
        const int number = TrackOfName(name, rank);
        if (number < 1 || number > kMaxCdTracks) continue;
        const auto n = static_cast<std::size_t>(number - 1);
        // Among names that differ only in case, the smallest in byte order, so that the choice
        // does not depend on the order the folder lists them in.
        const std::string path = folder + "/" + name;
        if (paths[n].empty() || rank < ranks[n] || (rank == ranks[n] && path < paths[n])) {
            paths[n] = path;
            ranks[n] = rank;
        }
    }
    return paths;
}

}  // namespace platform
