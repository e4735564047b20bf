// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace settings {

namespace {

// A settings file is a few lines; anything larger is not one of ours.
constexpr std::size_t kLargestFile = 64 * 1024;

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
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) return {};
    std::string failure;
    if (fd < 0) {
        failure = std::strerror(errno);
    } else {
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
            failure = std::strerror(errno);
        } else if (!S_ISREG(info.st_mode)) {
            failure = "not a plain file";
        } else {
            char buffer[4096];
            for (;;) {
                const ssize_t got = ::read(fd, buffer, sizeof buffer);
                if (got < 0 && errno == EINTR) continue;
                if (got < 0) {
                    failure = std::strerror(errno);
                    break;
                }
                if (got == 0) break;
                text_.append(buffer, static_cast<std::size_t>(got));
                if (text_.size() > kLargestFile) {
                    failure = "larger than 64 KiB";
                    break;
                }
            }
        }
        ::close(fd);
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
    if (!parsed.problems.empty()) {
        const LineProblem& first = parsed.problems.front();
        std::string more;
        if (parsed.problems.size() > 1) {
            more = " (and " + std::to_string(parsed.problems.size() - 1) + " more lines)";
        }
        std::fprintf(warnings, "Brakmoor: %s:%d: %s%s; ignored, the defaults stand\n",
                     path_.c_str(), first.line, first.what.c_str(), more.c_str());
    }
    return parsed.values;
}

bool SettingsFile::Save(const PlayerSettings& values, std::FILE* warnings) {
    if (!writable_) return false;
    const std::string text = FormatSettings(text_, values);
    if (text == text_) return true;

    const std::string folder = FolderOf(path_);
    std::string temporary = path_ + ".XXXXXX";
    std::string failure;
    int fd = -1;
    if (!MakeFolders(folder)) {
        failure = std::strerror(errno);
    } else if ((fd = ::mkstemp(temporary.data())) < 0) {
        failure = std::strerror(errno);
    } else {
        const bool written = ::fchmod(fd, 0644) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
        const int writeError = errno;
        const bool closed = ::close(fd) == 0;
        if (!written || !closed) {
            failure = std::strerror(written ? errno : writeError);
        } else if (::rename(temporary.c_str(), path_.c_str()) != 0) {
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
