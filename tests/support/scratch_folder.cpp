// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/scratch_folder.h"

#include <atomic>
#include <cstdlib>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

// Children inherit the environment, and with it the folder of the process that made it.
constexpr const char* kVariable = "BRAKMOOR_TEST_SCRATCH_DIR";

class RunFolder {
  public:
    RunFolder() {
        if (const char* inherited = std::getenv(kVariable); inherited != nullptr) {
            path_ = inherited;
            std::filesystem::create_directories(path_);
            return;
        }
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brakmoor-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
        owner_ = getpid();
        setenv(kVariable, pattern.c_str(), 1);
    }
    // A forked child runs this destructor too when it exits normally; only the process that
    // made the folder removes it.
    ~RunFolder() {
        if (owner_ != getpid()) return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
    pid_t owner_ = 0;
};

const RunFolder& TheRunFolder() {
    static const RunFolder folder;
    return folder;
}

// Made while the test process starts, before any test (and so before any death test forks).
[[maybe_unused]] const bool madeAtStart = (TheRunFolder(), true);

}  // namespace

std::filesystem::path ScratchFolder() {
    return TheRunFolder().Path();
}

std::filesystem::path NewScratchFolder(std::string_view what) {
    static std::atomic<int> counter{0};
    const std::filesystem::path folder =
        ScratchFolder() /
        (std::string(what) + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}
