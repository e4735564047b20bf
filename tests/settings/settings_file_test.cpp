// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The settings file on disk: where it is, one warning line for whatever is wrong in it, and a
// write that never leaves half a file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "settings/settings_file.h"
#include "support/scoped_folders.h"

namespace settings {
namespace {

// Everything written to a warnings stream, as text.
class Warnings {
  public:
    // The stream is an anonymous temporary file from std::tmpfile, closed with std::fclose when
    // the Warnings object goes away; the code under test writes its warnings into it through
    // stream().
    Warnings() : file_(std::tmpfile(), &std::fclose) {}
    std::FILE* stream() { return file_.get(); }
    std::string text() {
        // Flushing first makes buffered writes visible to the reads; rewinding then starts at the
        // beginning, so each call returns everything written so far.
        std::fflush(file_.get());
        std::rewind(file_.get());
        std::string out;
        // Reading runs to EOF, which leaves the position at the end, so warnings written after a
        // call are appended and show up in the next call.
        for (int c; (c = std::fgetc(file_.get())) != EOF;) out += static_cast<char>(c);
        return out;
    }
    // Counts newline characters, so a last warning without a line break is not counted.
    int lines() {
        int count = 0;
        for (char c : text()) count += c == '\n';
        return count;
    }

  private:
    // A function pointer as the deleter type lets std::fclose be passed directly.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
};

class SettingsFileTest : public ::testing::Test {
  protected:
    ScopedTempFolder folder{"settings"};
    // This relies on folder being declared before path, because members are initialised in
    // declaration order. The brakmoor subfolder does not exist until a test or a save makes it.
    std::string path = folder.path() + "/brakmoor/settings.ini";
    Warnings warnings;

    // The names in the settings folder other than settings.ini (left-over temporary files).
    std::vector<std::string> Strays() const {
        std::vector<std::string> strays;
        // directory_iterator throws if the brakmoor folder is missing, so this is only called
        // after something has made it.
        for (const auto& entry : std::filesystem::directory_iterator(folder.path() + "/brakmoor")) {
            if (entry.path().filename() != "settings.ini") {
                strays.push_back(entry.path().filename().string());
            }
        }
        return strays;
    }
};

TEST(SettingsPathTest, FollowsXdgConfigHomeThenHome) {
    // The first argument is the XDG_CONFIG_HOME value and the second is HOME. An absolute config
    // folder is used as it is.
    EXPECT_EQ(SettingsFilePath("/cfg", "/home/p"), "/cfg/brakmoor/settings.ini");
    // A null or empty XDG_CONFIG_HOME falls back to HOME followed by .config.
    EXPECT_EQ(SettingsFilePath(nullptr, "/home/p"), "/home/p/.config/brakmoor/settings.ini");
    EXPECT_EQ(SettingsFilePath("", "/home/p"), "/home/p/.config/brakmoor/settings.ini");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules say.
    EXPECT_EQ(SettingsFilePath("cfg", "/home/p"), "/home/p/.config/brakmoor/settings.ini");
    // With neither value there is no path at all, and the result is the empty string.
    EXPECT_EQ(SettingsFilePath(nullptr, nullptr), "");
}

TEST_F(SettingsFileTest, AMissingFileGivesTheDefaultsQuietlyAndTheFirstSaveMakesIt) {
    // Neither the file nor the brakmoor folder exists here, so the Save below has to make the
    // folder as well.
    SettingsFile file(path);
    EXPECT_EQ(file.Load(warnings.stream()).musicVolume, 0);
    EXPECT_EQ(warnings.text(), "");
    ASSERT_TRUE(file.Save({-2500, -50, Cd, false}, warnings.stream()));
    const std::string text = ReadWholeFile(path).value_or("");
    // Only the text before the soundfont line is compared. The soundfont and key lines follow at
    // their defaults.
    EXPECT_EQ(text.substr(0, text.find("soundfont")),
              "music_volume = -2500\neffects_volume = -50\nmusic_source = cd\n"
              "fullscreen = false\n");
    EXPECT_EQ(warnings.text(), "");
    // The save's temporary file must be gone once it has been renamed into place.
    EXPECT_TRUE(Strays().empty());

    // A fresh SettingsFile reads the saved text back, with nothing kept in memory from the first
    // one.
    SettingsFile again(path);
    const PlayerSettings back = again.Load(warnings.stream());
    EXPECT_EQ(back.musicVolume, -2500);
    EXPECT_EQ(back.musicSource, Cd);
    EXPECT_FALSE(back.fullscreen);
}

TEST_F(SettingsFileTest, GarbageGivesTheDefaultsAndOneWarningForEachBadLine) {
    std::filesystem::create_directories(folder.path() + "/brakmoor");
    WriteWholeFile(path,
                   "music_volume = -500\nfullscreen = false\n\x89PNG\r\n\x1a\n\x01\x02=\n"
                   "\xff\xfe garbage\n");
    SettingsFile file(path);
    const PlayerSettings values = file.Load(warnings.stream());
    EXPECT_EQ(values.musicVolume, -500) << "the good lines still count";
    EXPECT_FALSE(values.fullscreen);
    const std::string text = warnings.text();
    EXPECT_EQ(warnings.lines(), 4) << text;
    for (int line : {3, 4, 5, 6}) {
        // Each warning has the form "Brakmoor: PATH:LINE: ", with the line number counted from 1.
        EXPECT_NE(text.find("Brakmoor: " + path + ":" + std::to_string(line) + ": "),
                  std::string::npos)
            << line << "\n"
            << text;
    }
}

// Ten bad lines are named one by one; past them, one line counts the rest.
TEST_F(SettingsFileTest, PastTenBadLinesTheRestAreCounted) {
    std::filesystem::create_directories(folder.path() + "/brakmoor");
    std::string text;
    // Thirteen lines, "line1" to "line13", none with an '=', so every one is a bad line.
    for (int i = 1; i <= 13; ++i) text += "line" + std::to_string(i) + "\n";
    WriteWholeFile(path, text);
    SettingsFile file(path);
    file.Load(warnings.stream());
    const std::string said = warnings.text();
    // Ten named warnings plus the one line that counts the rest makes 11.
    EXPECT_EQ(warnings.lines(), 11) << said;
    EXPECT_NE(said.find(path + ":10: not a `key = value` line: \"line10\""), std::string::npos)
        << said;
    EXPECT_EQ(said.find(path + ":11:"), std::string::npos) << said;
    EXPECT_NE(said.find(path + ": 3 more lines are wrong"), std::string::npos) << said;
}

// A settings file kept elsewhere (a dotfiles folder) through a symbolic link: the save writes
// the file the link leads to, keeps the link and the file's permissions.
TEST_F(SettingsFileTest, ASymbolicLinkIsWrittenThroughAndTheFilesModeIsKept) {
    const struct {
        const char* what;
        const char* link;    // where settings.ini points, from its own folder
        const char* target;  // that file, from the scratch folder
        bool exists;
    } cases[] = {
        {"relative link", "../dotfiles/settings.ini", "dotfiles/settings.ini", true},
        {"link to a link", "../dotfiles/link.ini", "dotfiles/settings.ini", true},
        {"link to a file not made yet", "../dotfiles/new.ini", "dotfiles/new.ini", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from empty folders, because the previous case left its links and files
        // behind.
        std::filesystem::remove_all(folder.path() + "/brakmoor");
        std::filesystem::remove_all(folder.path() + "/dotfiles");
        std::filesystem::create_directories(folder.path() + "/brakmoor");
        std::filesystem::create_directories(folder.path() + "/dotfiles");
        const std::string target = folder.path() + "/" + c.target;
        if (c.exists) {
            WriteWholeFile(target, "# mine\nmusic_volume = -100\n");
            ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
        }
        // link.ini always points at dotfiles/settings.ini, so the second case follows two links.
        // In the other cases link.ini is just a bystander that must survive the save.
        std::filesystem::create_symlink("settings.ini", folder.path() + "/dotfiles/link.ini");
        // The link text is relative to the brakmoor folder, which holds the link.
        std::filesystem::create_symlink(c.link, path);

        SettingsFile file(path);
        PlayerSettings values = file.Load(warnings.stream());
        // Where the target does not exist yet, Load gives the defaults.
        EXPECT_EQ(values.musicVolume, c.exists ? -100 : 0);
        values.musicVolume = -5000;
        ASSERT_TRUE(file.Save(values, warnings.stream())) << warnings.text();
        EXPECT_TRUE(std::filesystem::is_symlink(path));
        EXPECT_EQ(std::filesystem::read_symlink(path), c.link);
        const std::string saved = ReadWholeFile(target).value_or("");
        EXPECT_NE(saved.find("music_volume = -5000\n"), std::string::npos) << saved;
        struct stat info {};
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        // Only the permission bits are compared. An existing file keeps its 0600, and a file the
        // save creates is expected at 0644.
        EXPECT_EQ(info.st_mode & 07777, c.exists ? 0600u : 0644u);
        EXPECT_TRUE(Strays().empty());
        std::vector<std::string> dotfiles;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path() + "/dotfiles"))
            dotfiles.push_back(entry.path().filename().string());
        // In the third case the two entries are new.ini and link.ini.
        EXPECT_EQ(dotfiles.size(), 2u) << "the file and link.ini, no temporary file";
    }
}

TEST_F(SettingsFileTest, AnUnreadableFileGivesTheDefaultsAndIsNeverOverwritten) {
    const struct {
        const char* what;
        void (*make)(const std::string& path);
        const char* reason;
    } cases[] = {
        {"a folder", [](const std::string& p) { std::filesystem::create_directories(p); },
         "not a plain file"},
        {"too large", [](const std::string& p) { WriteWholeFile(p, std::string(70000, '#')); },
         "larger than 64 KiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder.path() + "/brakmoor");
        std::filesystem::create_directories(folder.path() + "/brakmoor");
        c.make(path);
        // The type is recorded so the check after the refused Save can see the path was left as it
        // was.
        const auto before = std::filesystem::status(path).type();
        // A fresh Warnings object for each case, so the line count covers this case only.
        Warnings w;
        SettingsFile file(path);
        EXPECT_EQ(file.Load(w.stream()).musicVolume, 0);
        EXPECT_EQ(w.lines(), 1);
        EXPECT_NE(w.text().find(path), std::string::npos) << w.text();
        EXPECT_NE(w.text().find(c.reason), std::string::npos) << w.text();
        // After Load has found the file unreadable, Save refuses and returns false instead of
        // replacing it.
        EXPECT_FALSE(file.Save({-500, -500, Wav, true}, w.stream()));
        EXPECT_EQ(std::filesystem::status(path).type(), before);
        EXPECT_TRUE(Strays().empty());
    }
}

TEST_F(SettingsFileTest, SavingReplacesTheFileWholeAndKeepsLinesItDoesNotOwn) {
    std::filesystem::create_directories(folder.path() + "/brakmoor");
    const std::string old = "# mine\nwindow_scale = 3\nmusic_volume = -100\n";
    WriteWholeFile(path, old);
    // A second name for the old file: a write in place would change what it shows too.
    const std::string witness = folder.path() + "/witness";
    std::filesystem::create_hard_link(path, witness);

    SettingsFile file(path);
    PlayerSettings values = file.Load(warnings.stream());
    values.musicVolume = -5000;
    ASSERT_TRUE(file.Save(values, warnings.stream()));
    // The witness still holds the old text, so the save wrote a new file and renamed it over path
    // rather than writing into the old one.
    EXPECT_EQ(ReadWholeFile(witness), old);
    const std::string text = ReadWholeFile(path).value_or("");
    // The kept lines come first, with music_volume rewritten in place. The settings the old file
    // lacked are appended at their defaults: effects 0, wav, fullscreen true.
    EXPECT_EQ(text.substr(0, text.find("soundfont")),
              "# mine\nwindow_scale = 3\nmusic_volume = -5000\neffects_volume = 0\n"
              "music_source = wav\nfullscreen = true\n");
    EXPECT_TRUE(Strays().empty());
}

TEST_F(SettingsFileTest, AFailedSaveSaysSoAndLeavesNoTemporaryFileBehind) {
    SettingsFile file(path);
    // Load finds no file here, which leaves the defaults and nothing that stops a save. The folder
    // is made at path only afterwards.
    file.Load(warnings.stream());
    // The rename cannot replace a folder that has something in it.
    std::filesystem::create_directories(path + "/inside");
    // Save reports the failure both as false and as exactly one warning line.
    EXPECT_FALSE(file.Save({-500, 0, Wav, true}, warnings.stream()));
    EXPECT_EQ(warnings.lines(), 1);
    EXPECT_NE(warnings.text().find(path + ": could not save the settings"), std::string::npos)
        << warnings.text();
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // Strays lists the brakmoor folder, where only the settings.ini folder itself may remain after
    // the failed rename.
    EXPECT_EQ(Strays(), std::vector<std::string>{}) << "only settings.ini itself is there";
}

}  // namespace
}  // namespace settings
