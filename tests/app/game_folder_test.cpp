// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The folder the game plays in, with real folders: a build's run folder, an installed game's
// per-user folder made, linked and filled on the first start and kept on later ones, and the
// folders that cannot be used.
#include "app/game_folder.h"
#include "support/scoped_folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "support/scratch_folder.h"
#include "support/test_host_fixture.h"

namespace {

namespace fs = std::filesystem;

// Makes every missing parent folder first, so any depth of path can be written; the unnamed stream
// writes the text and closes at the end of the statement.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Gives an empty string when nothing is read, so a missing file fails the comparison instead of
// stopping the test.
std::string ReadText(const fs::path& path) {
    return ReadWholeFile(path.string()).value_or("");
}

// Only the folder's own entries, not what lies below them; a set makes the comparison independent
// of the order the folder lists them in.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Each test starts from an installed game under a scratch root: the executable in usr/bin, its
// data in usr/share/brakmoor, and an empty home folder below the same root.
class GameFolderTest : public HostTest {
  protected:
    // The executable is an empty file: only where it lies, beside share/brakmoor, matters to the
    // folder choice.
    void SetUp() override {
        HostTest::SetUp();
        root = NewScratchFolder("folder");
        install = root / "usr";
        InstallData(install / "share" / "brakmoor", "first");
        WriteText(install / "bin" / "brakmoor", "");
        env.executable = install / "bin" / "brakmoor";
        env.home = (root / "home").string();
        fs::create_directories(env.home);
    }
    void TearDown() override {
        fs::remove_all(root);
        HostTest::TearDown();
    }

    // An installed data folder whose files say which install they come from.
    static void InstallData(const fs::path& data, const std::string& mark) {
        // Tracks get contents different from each other and from the other files, so a link
        // pointing at the wrong file shows in the text read back.
        WriteText(data / "grp" / "Backgnd.gfb", mark);
        WriteText(data / "sfx" / "thrust.sfq", mark);
        WriteText(data / "cd" / "track01.wav", mark + " 1");
        WriteText(data / "cd" / "track02.wav", mark + " 2");
    }

    // The per-user folder expected while XDG_DATA_HOME is unset, below the home folder.
    fs::path PlayerFolder() const { return fs::path(env.home) / ".local/share/brakmoor"; }

    fs::path root, install;
    launch::LaunchEnvironment env;
};

// grp and sfx become links to the installed folders, while cd is a real folder filled with one
// link per track; nothing else is made.
TEST_F(GameFolderTest, FirstStartOfAnInstalledGameLinksTheDataAndFillsTheDisc) {
    const launch::GameFolder choice = launch::PrepareGameFolder(env);
    ASSERT_EQ(choice.error, "");
    ASSERT_EQ(choice.folder, PlayerFolder());
    const fs::path data = install / "share" / "brakmoor";
    EXPECT_EQ(fs::read_symlink(choice.folder / "grp"), data / "grp");
    EXPECT_EQ(fs::read_symlink(choice.folder / "sfx"), data / "sfx");
    EXPECT_EQ(ReadText(choice.folder / "grp" / "Backgnd.gfb"), "first");
    // cd/ is the player's own folder, holding a link to every installed track.
    ASSERT_FALSE(fs::is_symlink(choice.folder / "cd"));
    EXPECT_EQ(Names(choice.folder / "cd"), (std::set<std::string>{"track01.wav", "track02.wav"}));
    EXPECT_EQ(fs::read_symlink(choice.folder / "cd" / "track02.wav"), data / "cd" / "track02.wav");
    EXPECT_EQ(Names(choice.folder), (std::set<std::string>{"cd", "grp", "sfx"}));
}

// The player changes the disc (one track removed, one added) and leaves a screenshot before the
// game is started again from a different install.
TEST_F(GameFolderTest, LaterStartsFollowTheInstalledDataAndLeaveThePlayersDiscAlone) {
    ASSERT_EQ(launch::PrepareGameFolder(env).error, "");
    const fs::path cd = PlayerFolder() / "cd";
    fs::remove(cd / "track02.wav");
    WriteText(cd / "track09.wav", "mine");
    WriteText(PlayerFolder() / "ScrShot.bmp", "picture");

    // The game is installed again somewhere else.
    const fs::path moved = root / "opt" / "share" / "brakmoor";
    InstallData(moved, "second");
    // Points the data at the new install, so the second start has to move the grp and sfx links to
    // it.
    env.dataDir = moved.string();
    const launch::GameFolder choice = launch::PrepareGameFolder(env);
    ASSERT_EQ(choice.error, "");
    EXPECT_EQ(ReadText(choice.folder / "grp" / "Backgnd.gfb"), "second");
    EXPECT_EQ(ReadText(choice.folder / "sfx" / "thrust.sfq"), "second");
    // The removed track02 is not linked again and the added track09 stays: cd is filled only on
    // the first start.
    EXPECT_EQ(Names(cd), (std::set<std::string>{"track01.wav", "track09.wav"}));
    EXPECT_EQ(ReadText(cd / "track09.wav"), "mine");
    EXPECT_EQ(ReadText(PlayerFolder() / "ScrShot.bmp"), "picture");
}

// A grp folder that exists before the first start is kept as it is, while sfx, which did not
// exist, is still made a link.
TEST_F(GameFolderTest, APlayersOwnPictureFolderIsNotReplacedByALink) {
    WriteText(PlayerFolder() / "grp" / "Backgnd.gfb", "painted by the player");
    ASSERT_EQ(launch::PrepareGameFolder(env).error, "");
    EXPECT_FALSE(fs::is_symlink(PlayerFolder() / "grp"));
    EXPECT_EQ(ReadText(PlayerFolder() / "grp" / "Backgnd.gfb"), "painted by the player");
    EXPECT_TRUE(fs::is_symlink(PlayerFolder() / "sfx"));
}

TEST_F(GameFolderTest, ChoosesTheFolderFromWhereTheGameAndItsDataAre) {
    struct Case {
        const char* what;
        const char* executable;   // below the temporary root
        const char* xdgDataHome;  // "" unset; a leading '/' is replaced by the root
        const char* expected;     // below the root; "" stays in the working folder
    };
    const Case cases[] = {
        {"a build's run folder", "build/game/brakmoor", "", "build/game"},
        {"installed, XDG_DATA_HOME set", "usr/bin/brakmoor", "/xdg", "xdg/brakmoor"},
        {"installed, XDG_DATA_HOME relative", "usr/bin/brakmoor", "xdg",
         "home/.local/share/brakmoor"},
        {"no data anywhere", "elsewhere/bin/brakmoor", "", ""},
    };
    // A picture file beside build/game/brakmoor is what makes that folder count as a build's run
    // folder in the first case.
    WriteText(root / "build" / "game" / "grp" / "Backgnd.gfb", "built");
    for (const Case& c : cases) {
        env.executable = root / c.executable;
        const std::string xdg = c.xdgDataHome;
        // "/xdg" becomes root/xdg; a relative value such as "xdg" is passed as it is and is not
        // used, so the home fallback is expected.
        env.xdgDataHome = xdg.empty() || xdg[0] != '/' ? xdg : (root / xdg.substr(1)).string();
        const launch::GameFolder choice = launch::PrepareGameFolder(env);
        EXPECT_EQ(choice.error, "") << c.what;
        const std::string expected = c.expected;
        // An empty expected name compares against an empty path, which is how "stay in the working
        // folder" is reported.
        EXPECT_EQ(choice.folder, expected.empty() ? fs::path() : root / expected) << c.what;
    }
    // Neither the run folder nor a game without data made a player's folder.
    EXPECT_FALSE(fs::exists(root / "build" / "game" / "cd"));
}

// Each case puts a file where a folder is needed: the data home itself, the brakmoor folder, or
// inside grp.new, so that grp.new is a non-empty folder.
TEST_F(GameFolderTest, AFolderThatCannotBeMadeIsNamedInTheError) {
    struct Case {
        const char* what;
        const char* fileInTheWay;  // below the root
        const char* xdgDataHome;   // below the root
        const char* named;         // below the root: the folder the message names
    };
    const Case cases[] = {
        {"XDG_DATA_HOME is a file", "xdg", "xdg", "xdg/brakmoor"},
        {"brakmoor is a file", "xdg/brakmoor", "xdg", "xdg/brakmoor"},
        {"a leftover folder where a link is made", "xdg/brakmoor/grp.new/x", "xdg", "xdg/brakmoor"},
    };
    for (const Case& c : cases) {
        // Clears the previous case's files so only this case's obstacle is in place.
        fs::remove_all(root / "xdg");
        WriteText(root / c.fileInTheWay, "in the way");
        env.xdgDataHome = (root / c.xdgDataHome).string();
        const launch::GameFolder choice = launch::PrepareGameFolder(env);
        EXPECT_EQ(choice.folder, fs::path()) << c.what;
        EXPECT_NE(choice.error.find((root / c.named).string()), std::string::npos)
            << c.what << ": " << choice.error;
    }
    // With neither XDG_DATA_HOME nor HOME there is no base for the player's folder, and the error
    // has to say HOME.
    env.xdgDataHome.clear();
    env.home.clear();
    EXPECT_NE(launch::PrepareGameFolder(env).error.find("HOME"), std::string::npos);
}

TEST_F(GameFolderTest, EnteringTheChosenFolderMakesItTheWorkingFolder) {
    const launch::GameFolder choice = launch::PrepareGameFolder(env);
    ScopedWorkingDirectory back(root.string());
    launch::EnterGameFolder(choice);
    EXPECT_EQ(fs::current_path(), PlayerFolder());
    // A relative path now resolves inside the player's folder, through the grp link to the
    // installed data.
    EXPECT_EQ(ReadText("grp/Backgnd.gfb"), "first");
    launch::EnterGameFolder(launch::GameFolder{});
    EXPECT_EQ(fs::current_path(), PlayerFolder());  // nothing chosen: stays where it is
}

// The exit is checked in a child process; its standard error has to match the message naming the
// folder that could not be made.
TEST_F(GameFolderTest, AnUnusableFolderEndsTheGameWithItsName) {
    WriteText(root / "xdg", "in the way");
    env.xdgDataHome = (root / "xdg").string();
    const launch::GameFolder choice = launch::PrepareGameFolder(env);
    EXPECT_EXIT(launch::EnterGameFolder(choice), ::testing::ExitedWithCode(1),
                "Brakmoor: The game's data folder " + (root / "xdg" / "brakmoor").string());
}

}  // namespace
