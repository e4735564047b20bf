// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/scoped_folders.h"

#include "support/scratch_folder.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "util/whole_file.h"

ScopedTempFolder::ScopedTempFolder(const std::string& purpose) {
    // A new, empty folder inside this run's scratch folder.
    path_ = NewScratchFolder(purpose).string();
}

ScopedTempFolder::~ScopedTempFolder() {
    std::error_code ignored;
    // Removal errors are ignored, so the destructor never throws.
    std::filesystem::remove_all(path_, ignored);
}

ScopedEnvironment::ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // The old value is copied now, because the pointer from getenv may not survive the setenv
    // below.
    if (const char* old = std::getenv(name)) previous_ = old;
    if (value != nullptr) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

ScopedEnvironment::~ScopedEnvironment() {
    // With no earlier value, the variable is unset rather than set to "".
    if (previous_) {
        setenv(name_.c_str(), previous_->c_str(), 1);
    } else {
        unsetenv(name_.c_str());
    }
}

namespace {

// Larger than any file a test reads or the game writes.
constexpr std::size_t kLargestTestFile = std::size_t{1} << 30;

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
    // Files larger than 1 GiB count as unreadable.
    const util::WholeFile file = util::ReadWholeFile(path.c_str(), kLargestTestFile);
    // Any problem reported while reading gives nullopt, not a partial text.
    if (file.problem != util::FileProblem::None) return std::nullopt;
    return std::string(file.bytes.begin(), file.bytes.end());
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    // The problem is not checked here; whatever bytes the read returned are passed on.
    return util::ReadWholeFile(path.c_str(), kLargestTestFile).bytes;
}

void WriteWholeFile(const std::string& path, const std::string& text) {
    // Unlike WriteFileBytes, this makes no folders, so the parent folder must already exist.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

void WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // A bare file name has no parent, so nothing is made for it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

void ScopedSettingsFolder::Write(const std::string& text) const {
    // The brakmoor/ folder under the config folder may not exist yet, so it is made before
    // writing.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteWholeFile(path, text);
}
