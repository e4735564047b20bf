// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "util/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace util {

// Problems are recorded with Fail, not thrown. The descriptor stays open after a later check fails
// and is closed by the destructor.
RegularFile::RegularFile(const char* path, std::size_t limit) {
    // Without blocking: a named pipe is refused below instead of waiting for a writer.
    fd_ = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) {
        // errno is captured here, before any later call can change it.
        Fail(errno == ENOENT ? FileProblem::Missing : FileProblem::CannotOpen, errno);
        return;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        Fail(FileProblem::ReadError, errno);
    } else if (!S_ISREG(info.st_mode)) {
        Fail(FileProblem::NotRegular);
    } else if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        Fail(FileProblem::TooLarge);
    } else {
        size_ = static_cast<std::size_t>(info.st_size);
    }
}

// A failed open leaves fd_ negative, so there is nothing to close.
RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

void RegularFile::Fail(FileProblem problem, int error) {
    problem_ = problem;
    error_ = error;
}

// Loops until n bytes, end of file or an error, retrying EINTR. Once any problem is recorded,
// including one from the constructor, it returns 0 at once.
std::size_t RegularFile::Read(std::uint8_t* out, std::size_t n) {
    std::size_t done = 0;
    while (done < n && problem_ == FileProblem::None) {
        const ssize_t got = ::read(fd_, out + done, n - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) Fail(FileProblem::ReadError, errno);
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

WholeFile ReadWholeFile(const char* path, std::size_t limit) {
    RegularFile file(path, limit);
    WholeFile whole;
    if (file.Problem() == FileProblem::None) {
        // Sized from fstat; a file that shrank since then is trimmed below.
        whole.bytes.resize(file.Size());
        std::size_t done = file.Read(whole.bytes.data(), whole.bytes.size());
        // A file that grew since it was opened is read on, never more than one byte past the
        // limit, so that it is refused.
        std::uint8_t piece[4096];
        // Continues only while every expected byte came in. Example: limit 100, stat size 100, 10
        // bytes appended: it asks for min(4095, 0) + 1 = 1 byte, gets it, done becomes 101 and the
        // file is refused as TooLarge.
        for (std::size_t got = 0; done == whole.bytes.size() && done <= limit; done += got) {
            got = file.Read(piece, std::min(sizeof piece - 1, limit - done) + 1);
            if (got == 0) break;
            whole.bytes.insert(whole.bytes.end(), piece, piece + got);
        }
        // Trims the buffer when the file delivered fewer bytes than fstat reported.
        whole.bytes.resize(done);
        if (done > limit) {
            whole.bytes.clear();
            whole.problem = FileProblem::TooLarge;
        }
    }
    // A file problem wins: the bytes read before a read error are discarded, and the problem and
    // errno are passed on.
    if (file.Problem() != FileProblem::None) {
        whole.bytes.clear();
        whole.problem = file.Problem();
        whole.error = file.Error();
    }
    return whole;
}

}  // namespace util
