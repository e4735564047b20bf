// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The folder the game plays in. The game reads grp/ and sfx/ and writes its screenshot and
// logs relative to its working folder. A build's run folder (the data beside the executable)
// is that folder. An installed game, started from anywhere, plays in the player's own data
// folder, $XDG_DATA_HOME/brakmoor (by default ~/.local/share/brakmoor): grp/ and sfx/ there
// are links to the installed data, and cd/ is the player's own, filled on the first start
// with links to the installed tracks and left alone afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace launch {

// What the choice depends on besides the files themselves.
struct LaunchEnvironment {
    std::filesystem::path executable;  // the running program, links resolved
    std::string xdgDataHome;           // $XDG_DATA_HOME; empty when unset
    std::string home;                  // $HOME
    std::string dataDir;               // $BRAKMOOR_DATA_DIR: the installed data, overridden
};

struct GameFolder {
    std::filesystem::path folder;  // where to play; empty: stay in the working folder
    std::string error;             // set when the player's folder cannot be used; names it
};

// Chooses the folder and, for an installed game, makes and fills the player's folder.
//  1. grp/ or sfx/ beside the executable: a build's run folder, played in place.
//  2. Installed data ($BRAKMOOR_DATA_DIR, or share/brakmoor beside the executable's bin/):
//     the player's folder, prepared.
//  3. Neither: the working folder as it is; the game names what it cannot find.
GameFolder PrepareGameFolder(const LaunchEnvironment& env);

// This process's environment: /proc/self/exe and the variables above.
LaunchEnvironment CurrentEnvironment();

// Makes `choice` the working folder. An error, or a folder that cannot be entered, ends the
// program through the fatal path with a message that names the folder.
void EnterGameFolder(const GameFolder& choice);

// All of the above for this process, at the start of the program.
inline void EnterGameFolder() {
    EnterGameFolder(PrepareGameFolder(CurrentEnvironment()));
}

}  // namespace launch
