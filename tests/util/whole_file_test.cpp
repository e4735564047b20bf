// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "util/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using util::FileProblem;

std::vector<std::uint8_t> Counting(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    // i*7+1 wraps modulo 256. 7 is odd, so any 256 bytes in a row all differ, and a byte read out
    // of place changes the result.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return bytes;
}

class WholeFileTest : public ::testing::Test {
  protected:
    std::string Write(const std::string& name, std::size_t size) {
        const std::string path = (folder_ / name).string();
        const std::vector<std::uint8_t> bytes = Counting(size);
        // The temporary stream is closed at the end of this statement, before the path is
        // returned, so the file is complete when it is read.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // Each test's fixture makes its own new folder, so files from different tests never meet.
    fs::path folder_ = NewScratchFolder("whole_file");
};

TEST_F(WholeFileTest, ReadsEveryByteUpToTheLimitAndRefusesOneMore) {
    // Sizes across the reader's own piece size, so a file read in several pieces is covered.
    struct Case {
        std::size_t size;
        std::size_t limit;
        FileProblem problem;
    };
    // Each limit is tried at exactly the file size and at one byte over. The limit is inclusive,
    // and 0 bytes pass a limit of 0.
    const Case cases[] = {
        {0, 0, FileProblem::None},
        {1, 0, FileProblem::TooLarge},
        {1, 1, FileProblem::None},
        {100, 100, FileProblem::None},
        {101, 100, FileProblem::TooLarge},
        {4096, 4096, FileProblem::None},
        {4097, 4096, FileProblem::TooLarge},
        {10000, 10000, FileProblem::None},
        {10001, 10000, FileProblem::TooLarge},
        {10000, 1 << 20, FileProblem::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes, limit " << c.limit);
        const util::WholeFile file =
            util::ReadWholeFile(Write("f" + std::to_string(c.size), c.size).c_str(), c.limit);
        EXPECT_EQ(file.problem, c.problem);
        if (c.problem == FileProblem::None) {
            EXPECT_EQ(file.bytes, Counting(c.size));
        } else {
            // A refused file keeps none of the bytes it read before passing the limit.
            EXPECT_TRUE(file.bytes.empty());
        }
    }
}

TEST_F(WholeFileTest, WhatIsNoReadableRegularFileIsNamed) {
    const std::string plain = Write("plain", 10);
    const std::string pipe = (folder_ / "pipe").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);  // refused without waiting for a writer
    struct Case {
        std::string path;
        FileProblem problem;
        int error;
    };
    // A missing file and a missing folder along the path both give Missing with ENOENT. A path
    // that runs through a plain file gives CannotOpen with ENOTDIR. A folder, a pipe and a device
    // each give NotRegular with error 0.
    const Case cases[] = {
        {(folder_ / "missing").string(), FileProblem::Missing, ENOENT},
        {(folder_ / "no" / "such" / "file").string(), FileProblem::Missing, ENOENT},
        {plain + "/below", FileProblem::CannotOpen, ENOTDIR},
        {folder_.string(), FileProblem::NotRegular, 0},
        {pipe, FileProblem::NotRegular, 0},
        {"/dev/null", FileProblem::NotRegular, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const util::WholeFile file = util::ReadWholeFile(c.path.c_str(), 1 << 20);
        EXPECT_EQ(file.problem, c.problem);
        EXPECT_EQ(file.error, c.error);
        EXPECT_TRUE(file.bytes.empty());
    }
}

// The kernel's files say they are empty and are not: a file that holds more than its size said
// (as one that grows while it is read) is read to its end and still held to the limit.
TEST_F(WholeFileTest, AFileLongerThanItsSizeSaidIsReadToItsEndAndHeldToTheLimit) {
    const util::WholeFile whole = util::ReadWholeFile("/proc/self/status", 1 << 20);
    ASSERT_EQ(whole.problem, FileProblem::None);
    // Finding the "Name:" line shows the content was really read, not an empty result taken from
    // the stated size.
    EXPECT_NE(std::string(whole.bytes.begin(), whole.bytes.end()).find("Name:"), std::string::npos);
    // 16 bytes is less than the file holds, so the read is refused and none of the bytes are kept.
    const util::WholeFile cut = util::ReadWholeFile("/proc/self/status", 16);
    EXPECT_EQ(cut.problem, FileProblem::TooLarge);
    EXPECT_TRUE(cut.bytes.empty());
}

TEST_F(WholeFileTest, AnOpenFileIsReadInPiecesUpToItsEnd) {
    // The second argument is the limit, here exactly the file's size.
    util::RegularFile file(Write("pieces", 10).c_str(), 10);
    ASSERT_EQ(file.Problem(), FileProblem::None);
    EXPECT_EQ(file.Size(), 10u);
    std::uint8_t piece[6] = {};
    // Read returns how many bytes it copied: 6, then the remaining 4, then 0 at the end. Problem
    // stays None, so reaching the end is no error.
    EXPECT_EQ(file.Read(piece, 6), 6u);
    EXPECT_EQ(std::vector<std::uint8_t>(piece, piece + 6), Counting(6));
    EXPECT_EQ(file.Read(piece, 6), 4u);
    EXPECT_EQ(file.Read(piece, 6), 0u);
    EXPECT_EQ(file.Problem(), FileProblem::None);
}

}  // namespace
