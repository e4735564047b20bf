// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "util/whole_file.h"

namespace settings {

namespace {

// A settings file is a few lines; anything larger is not one of ours.
constexpr std::size_t kLargestFile = 64 * 1024;

// Bad lines named one by one; the rest are counted, so a file of garbage gives a few lines.
constexpr std::size_t kProblemsNamed = 10;

// Symbolic links followed before a path names something else.
constexpr int kMostLinks = 40;

bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// Creates `path` and its parents as needed.
bool MakeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The file a write to `path` should replace: `path` itself, or where its chain of symbolic
// links ends (a settings file kept in a dotfiles folder stays there), which may not exist yet.
// Empty when the chain is too long or a link cannot be read.
std::string FollowLinks(std::string path) {
    for (int hop = 0; hop < kMostLinks; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return {};
        target.resize(static_cast<std::size_t>(length));
        path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
    }
    errno = ELOOP;
    return {};
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

}  // namespace

std::string SettingsFilePath(const char* xdgConfigHome, const char* home) {
    if (IsAbsolute(xdgConfigHome)) return std::string(xdgConfigHome) + "/brakmoor/settings.ini";
    if (IsAbsolute(home)) return std::string(home) + "/.config/brakmoor/settings.ini";
    return {};
}

PlayerSettings SettingsFile::Load(std::FILE* warnings) {
    text_.clear();
    writable_ = true;
    util::WholeFile file = util::ReadWholeFile(path_.c_str(), kLargestFile);
    std::string failure;
    switch (file.problem) {
        case util::FileProblem::None:
            text_.assign(file.bytes.begin(), file.bytes.end());
            break;
        case util::FileProblem::Missing:
            return {};
        case util::FileProblem::CannotOpen:
        case util::FileProblem::ReadError:
            failure = std::strerror(file.error);
            break;
        case util::FileProblem::NotRegular:
            failure = "not a plain file";
            break;
        case util::FileProblem::TooLarge:
            failure = "larger than 64 KiB";
            break;
    }
    if (!failure.empty()) {
        text_.clear();
        writable_ = false;
        std::fprintf(warnings,
                     "Brakmoor: %s: cannot read the settings (%s); playing with the defaults "
                     "and leaving the file as it is\n",
                     path_.c_str(), failure.c_str());
        return {};
    }
    ParsedSettings parsed = ParseSettings(text_);
    const std::size_t named = std::min(parsed.problems.size(), kProblemsNamed);
    for (std::size_t i = 0; i < named; ++i) {
        const LineProblem& problem = parsed.problems[i];
        std::fprintf(warnings, "Brakmoor: %s:%d: %s; ignored, the default stands\n", path_.c_str(),
                     problem.line, problem.what.c_str());
    }
    if (parsed.problems.size() > named) {
        std::fprintf(warnings, "Brakmoor: %s: %zu more lines are wrong and ignored\n",
                     path_.c_str(), parsed.problems.size() - named);
    }
    return parsed.values;
}

bool SettingsFile::Save(const PlayerSettings& values, std::FILE* warnings) {
    if (!writable_) return false;
    const std::string text = FormatSettings(text_, values);
    if (text == text_) return true;

    std::string failure;
    int fd = -1;
    const std::string target = FollowLinks(path_);
    std::string temporary = target + ".XXXXXX";
    // A new file is readable by all, as the game always made it; an old one keeps its mode.
    mode_t mode = 0644;
    struct stat old {};
    if (!target.empty() && ::stat(target.c_str(), &old) == 0) mode = old.st_mode & 07777;
    if (target.empty()) {
        failure = std::strerror(errno);
    } else if (!MakeFolders(FolderOf(target))) {
        failure = std::strerror(errno);
    } else if ((fd = ::mkstemp(temporary.data())) < 0) {
        failure = std::strerror(errno);
    } else {
        const bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
        const int writeError = errno;
        const bool closed = ::close(fd) == 0;
        if (!written || !closed) {
            failure = std::strerror(written ? errno : writeError);
        } else if (::rename(temporary.c_str(), target.c_str()) != 0) {
            failure = std::strerror(errno);
        }
        if (!failure.empty()) ::unlink(temporary.c_str());
    }
    if (!failure.empty()) {
        std::fprintf(warnings, "Brakmoor: %s: could not save the settings (%s)\n", path_.c_str(),
                     failure.c_str());
        return false;
    }
    text_ = text;
    return true;
}

}  // namespace settings
