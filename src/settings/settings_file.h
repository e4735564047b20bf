// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The player's settings file on disk: where it lives, reading it with one warning line for
// whatever was wrong, and writing it through a temporary file and a rename.
#pragma once

#include <cstdio>
#include <string>

#include "settings/player_settings.h"

namespace settings {

// $XDG_CONFIG_HOME/brakmoor/settings.ini, or ~/.config/brakmoor/settings.ini when
// XDG_CONFIG_HOME is unset, empty or not an absolute path; empty when HOME is missing too.
std::string SettingsFilePath(const char* xdgConfigHome, const char* home);

class SettingsFile {
  public:
    explicit SettingsFile(std::string path) : path_(std::move(path)) {}

    // Reads the file. A missing file gives the defaults silently. An unreadable file gives the
    // defaults and one line on `warnings`; a line that is not a setting, an unknown key or a
    // bad value gives the default for what was wrong and one line on `warnings` naming the file
    // and the line, for the first ten such lines, then one line counting the rest.
    PlayerSettings Load(std::FILE* warnings);

    // Stores `values`, keeping every line of the file that is not one of the known keys. The
    // new text goes to a temporary file beside it that is renamed over the old one, so the
    // file is always either the old or the new whole; a settings file that is a symbolic link
    // is written where the link leads, and an existing file keeps its permissions. Nothing is
    // written when the text would not change, nor over a file that exists but could not be read. A
    // failure is one line on `warnings`; the result says whether the file now holds `values`.
    bool Save(const PlayerSettings& values, std::FILE* warnings);

    const std::string& path() const { return path_; }

  private:
    std::string path_;
    std::string text_;      // the file's text as last read or written
    bool writable_ = true;  // false after a read failure other than a missing file
};

}  // namespace settings
