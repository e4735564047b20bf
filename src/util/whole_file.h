// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Reading a file the game was handed, refused when it is no regular file or larger than the
// reader's limit: a pipe or a device is refused without waiting on it, and a file that grows
// while it is read is still held to the limit, so no reader holds more than it allowed for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace util {

enum class FileProblem {
    None,
    Missing,     // nothing at the path (ENOENT)
    CannotOpen,  // there is something, but it did not open (the error says why)
    NotRegular,  // a folder, a pipe, a device
    TooLarge,    // more bytes than the limit
    ReadError,   // it opened but asking about it or reading it failed (the error says why)
};

// A regular file of at most `limit` bytes (when it was opened), open for reading.
class RegularFile {
  public:
    RegularFile(const char* path, std::size_t limit);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    FileProblem Problem() const { return problem_; }
    int Error() const { return error_; }        // the errno of CannotOpen and ReadError
    std::size_t Size() const { return size_; }  // when it was opened
    // Reads up to `n` bytes; fewer only at the end of the file or on a read error, after which
    // Problem() is ReadError.
    std::size_t Read(std::uint8_t* out, std::size_t n);

  private:
    void Fail(FileProblem problem, int error = 0);

    int fd_ = -1;
    FileProblem problem_ = FileProblem::None;
    int error_ = 0;
    std::size_t size_ = 0;
};

struct WholeFile {
    std::vector<std::uint8_t> bytes;  // the file's bytes when `problem` is None
    FileProblem problem = FileProblem::None;
    int error = 0;  // the errno of CannotOpen and ReadError
};

// Reads the whole file at `path` if it holds at most `limit` bytes.
WholeFile ReadWholeFile(const char* path, std::size_t limit);

}  // namespace util
