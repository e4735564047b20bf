// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/game_folder.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "base/fatal_error.h"

#ifndef BRAKMOOR_DATA_FROM_BIN
#define BRAKMOOR_DATA_FROM_BIN "../share/brakmoor"
#endif

namespace launch {

namespace {

namespace fs = std::filesystem;

bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool HoldsGameData(const fs::path& folder) {
    return IsFolder(folder / "grp") || IsFolder(folder / "sfx");
}

// The installed data: the override, or share/brakmoor reached from the executable's bin/.
fs::path InstalledData(const LaunchEnvironment& env) {
    if (!env.dataDir.empty()) return fs::path(env.dataDir);
    const fs::path candidate =
        (env.executable.parent_path() / BRAKMOOR_DATA_FROM_BIN).lexically_normal();
    return HoldsGameData(candidate) ? candidate : fs::path();
}

// $XDG_DATA_HOME/brakmoor; a relative XDG_DATA_HOME is ignored, as the XDG rules say.
fs::path PlayerFolder(const LaunchEnvironment& env) {
    if (!env.xdgDataHome.empty() && fs::path(env.xdgDataHome).is_absolute())
        return fs::path(env.xdgDataHome) / "brakmoor";
    if (!env.home.empty()) return fs::path(env.home) / ".local" / "share" / "brakmoor";
    return {};
}

std::string Unusable(const fs::path& folder, const std::string& reason) {
    return "The game's data folder " + folder.string() + " cannot be made or written (" + reason +
           ").";
}

// Points the link `link` at `target`: made when missing, turned when it points elsewhere (the
// game was installed somewhere else); anything that is not a link is the player's and stays.
void LinkTo(const fs::path& link, const fs::path& target, std::error_code& ec) {
    const fs::file_status status = fs::symlink_status(link, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) return;
    ec.clear();
    if (fs::exists(status) && !fs::is_symlink(status)) return;
    if (fs::is_symlink(status) && fs::read_symlink(link, ec) == target && !ec) return;
    ec.clear();
    // Made beside and renamed over, so the link is never missing or half made.
    fs::path fresh = link;
    fresh += ".new";
    fs::remove(fresh, ec);
    ec.clear();
    fs::create_directory_symlink(target, fresh, ec);
    if (!ec) fs::rename(fresh, link, ec);
}

// The player's cd/ on the first start: a link to each installed track. Filled beside and
// renamed into place, so a start cut short leaves no half-filled cd/ that would stay so.
void FillDisc(const fs::path& cd, const fs::path& installedCd, std::error_code& ec) {
    if (fs::exists(fs::symlink_status(cd, ec)) ||
        (ec && ec != std::errc::no_such_file_or_directory))
        return;
    ec.clear();
    fs::path fresh = cd;
    fresh += ".new";
    fs::remove_all(fresh, ec);
    if (ec) return;
    fs::create_directory(fresh, ec);
    if (ec) return;
    std::vector<fs::path> tracks;
    std::error_code listing;
    for (fs::directory_iterator it(installedCd, listing), end; !listing && it != end;
         it.increment(listing)) {
        if (it->is_regular_file(listing)) tracks.push_back(it->path());
    }
    std::sort(tracks.begin(), tracks.end());
    for (const fs::path& track : tracks) {
        fs::create_symlink(track, fresh / track.filename(), ec);
        if (ec) return;
    }
    fs::rename(fresh, cd, ec);
}

GameFolder PreparePlayerFolder(const fs::path& folder, const fs::path& data) {
    GameFolder result;
    if (folder.empty()) {
        result.error =
            "The game's data folder cannot be found: neither XDG_DATA_HOME nor HOME "
            "is set.";
        return result;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return {{}, Unusable(folder, ec.message())};
    if (!IsFolder(folder)) return {{}, Unusable(folder, "it is not a folder")};
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return {{}, Unusable(folder, std::strerror(errno))};
    const fs::path absoluteData = fs::absolute(data, ec);
    for (const char* name : {"grp", "sfx"}) {
        LinkTo(folder / name, absoluteData / name, ec);
        if (ec) return {{}, Unusable(folder, ec.message())};
    }
    FillDisc(folder / "cd", absoluteData / "cd", ec);
    if (ec) return {{}, Unusable(folder, ec.message())};
    result.folder = folder;
    return result;
}

}  // namespace

GameFolder PrepareGameFolder(const LaunchEnvironment& env) {
    const fs::path beside = env.executable.parent_path();
    if (!beside.empty() && HoldsGameData(beside)) return {beside, {}};
    const fs::path data = InstalledData(env);
    if (data.empty()) return {};
    return PreparePlayerFolder(PlayerFolder(env), data);
}

LaunchEnvironment CurrentEnvironment() {
    auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value != nullptr ? value : "");
    };
    LaunchEnvironment env;
    std::error_code ec;
    env.executable = fs::read_symlink("/proc/self/exe", ec);
    env.xdgDataHome = variable("XDG_DATA_HOME");
    env.home = variable("HOME");
    env.dataDir = variable("BRAKMOOR_DATA_DIR");
    return env;
}

void EnterGameFolder(const GameFolder& choice) {
    std::string error = choice.error;
    if (error.empty() && !choice.folder.empty() && ::chdir(choice.folder.c_str()) != 0)
        error = "The game's folder " + choice.folder.string() + " cannot be entered (" +
                std::strerror(errno) + ").";
    if (!error.empty()) ReportFatalError(error.c_str(), "Brakmoor");
}

}  // namespace launch
