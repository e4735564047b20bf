// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// A fresh folder under the system's temporary folder, removed with everything in it at the end
// of the scope; and an environment variable set (or unset) for a scope and put back after.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class ScopedTempFolder {
  public:
    explicit ScopedTempFolder(const std::string& purpose);
    ~ScopedTempFolder();
    ScopedTempFolder(const ScopedTempFolder&) = delete;
    ScopedTempFolder& operator=(const ScopedTempFolder&) = delete;

    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

class ScopedEnvironment {
  public:
    // `value` nullptr unsets the variable.
    ScopedEnvironment(const char* name, const char* value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    std::string name_;
    std::optional<std::string> previous_;
};

// A settings folder of the test's own: XDG_CONFIG_HOME points into a fresh folder, and
// BRAKMOOR_WINDOWED is unset so that only the settings choose the window mode.
struct ScopedSettingsFolder {
    ScopedTempFolder config{"config"};
    ScopedEnvironment xdg{"XDG_CONFIG_HOME", config.path().c_str()};
    ScopedEnvironment windowed{"BRAKMOOR_WINDOWED", nullptr};
    std::string path = config.path() + "/brakmoor/settings.ini";

    // Writes `text` as the settings file, making its folder first.
    void Write(const std::string& text) const;
};

// The whole text of a file, or nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);
// The whole of a file, or no bytes when it cannot be read.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
// Writes `text` as the whole file.
void WriteWholeFile(const std::string& path, const std::string& text);
// Writes `bytes` as the whole file, making its folders first.
void WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
