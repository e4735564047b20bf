// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The generator is deterministic: two runs write the same bytes, and the same bytes the
// build put in the run folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data_readers.h"
#include "support/scoped_folders.h"
#include "support/scratch_folder.h"
#include "support/test_host_fixture.h"

namespace {

namespace fs = std::filesystem;

const char* const kFiles[] = {
    "grp/Backgnd.gfb", "grp/Astbig.gfb",  "grp/AstMid.gfb",       "grp/AstSm.gfb",
    "grp/Shoot.gfb",   "grp/Player.gfb",  "grp/PlayerThrust.gfb", "grp/ExpBig.gfb",
    "grp/ExpSm.gfb",   "grp/MenuFrm.gfb", "grp/MenuTxt.gfb",      "sfx/fast8bitmono.sfq",
    "sfx/thrust.sfq",  "sfx/fire2.sfq",   "sfx/explosionbig.sfq", "sfx/explosionlast.sfq",
    "sfx/844.sfq",     "sfx/Cccool.sfq",  "cd/track01.wav",       "cd/track02.wav",
    "cd/track03.wav",
};

class GeneratorRuns : public ::testing::Test {
  protected:
    void SetUp() override { root_ = NewScratchFolder("data"); }
    void TearDown() override { fs::remove_all(root_); }

    fs::path Run(const std::string& name) {
        fs::path out = root_ / name;
        std::string command = std::string("\"") + BRAKMOOR_ASSETGEN + "\" \"" + out.string() + "\"";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return out;
    }

    fs::path root_;
};

TEST_F(GeneratorRuns, TwoRunsAndTheBuildAgreeByteForByte) {
    const fs::path first = Run("first"), second = Run("second");
    for (const char* file : kFiles) {
        SCOPED_TRACE(file);
        const auto a = ReadFileBytes((first / file).string());
        ASSERT_FALSE(a.empty()) << "not written";
        EXPECT_TRUE(a == ReadFileBytes((second / file).string()));
        EXPECT_TRUE(a == ReadFileBytes(RunDir() + "/" + file));
    }
}

TEST_F(GeneratorRuns, AnUnwritableFolderFailsWithAMessage) {
    // A plain file where the run folder should be: the generator must report and fail, so
    // the build stops instead of leaving half the data behind unnoticed.
    const fs::path blocker = root_ / "blocker";
    {
        std::FILE* f = std::fopen(blocker.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    std::string command = std::string("\"") + BRAKMOOR_ASSETGEN + "\" \"" + blocker.string() +
                          "/inside\" 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
