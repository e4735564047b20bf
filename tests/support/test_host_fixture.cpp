#include "support/test_host_fixture.h"

#include <filesystem>

std::string RunDir() {
    return BRAKMOOR_RUN_DIR;
}
std::string SourceDir() {
    return BRAKMOOR_SOURCE_DIR;
}
std::string CorporaDir() {
    return BRAKMOOR_CORPORA_DIR;
}

ScopedWorkingDirectory::ScopedWorkingDirectory(const std::string& path)
    : previous_(std::filesystem::current_path().string()) {
    std::filesystem::current_path(path);
}

ScopedWorkingDirectory::~ScopedWorkingDirectory() {
    std::filesystem::current_path(previous_);
}
