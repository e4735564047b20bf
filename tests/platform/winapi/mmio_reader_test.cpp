// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The buffered RIFF reader: chunk search inside a form, stepping out past pad bytes, exact
// read counts, and sizes that lie about the file.
#include <gtest/gtest.h>

#include <functional>

#include "platform/fault_injection.h"
#include "platform/winapi/mmio.h"
#include "support/scratch_folder.h"
#include "support/sound_fixture.h"

#include <unistd.h>

#include <string>

namespace {

// Each test opens from kept_, either by writing it to a disk file or by handing the memory open a
// pointer into it. kept_ must therefore outlive the handle, and because the next Open overwrites
// kept_, every test closes a handle before opening the next.
class MmioTest : public HostTest {
  protected:
    // Opens `bytes` as a memory file (the fuzzing harness's way in) or from a disk file.
    HMMIO Open(const Bytes& bytes, bool fromDisk) {
        // Storing the bytes first means the memory and disk paths both read the very same copy.
        kept_ = bytes;
        if (fromDisk) {
            path_ = (NewScratchFolder("mmio") / "form.riff").string();
            WriteFileBytes(path_, kept_);
            // MMIO_ALLOCBUF asks for a buffered reader. The large read test relies on this to
            // cross buffer refills.
            return mmioOpen(path_.c_str(), nullptr, MMIO_ALLOCBUF | MMIO_READ);
        }
        // Zero-initializing leaves every field the test does not set at its default.
        MMIOINFO info{};
        info.fccIOProc = FOURCC_MEM;
        info.pchBuffer = reinterpret_cast<const char*>(kept_.data());
        // cchBuffer is a LONG, so a memory file can be no larger than LONG allows.
        info.cchBuffer = static_cast<LONG>(kept_.size());
        return mmioOpen(nullptr, &info, MMIO_READ);
    }

    Bytes kept_;
    std::string path_;
};

// RIFF "WAVE": JUNK (odd size, padded), "fmt ", LIST, "data" (odd, padded), then a chunk
// after the form.
Bytes SampleForm() {
    // Offsets worked through: the RIFF header is 12 bytes; JUNK takes 8 + 3 + 1 pad = 12, so "fmt
    // " starts at 24 with its data at 32. "fmt " takes 8 + 16, so LIST starts at 48. LIST takes 8
    // + 6, so "data" starts at 62 with its body at 70. Five bytes plus a pad end the form at 76,
    // where "late" begins.
    const Bytes inside =
        Join({Chunk("JUNK", Bytes(3, 0xEE)), Chunk("fmt ", FormatBody(1, 1, 8000, 8)),
              Chunk("LIST", Bytes(6, 'x')), Chunk("data", Pattern8(5))});
    return Join({Riff(inside), Chunk("late", Bytes(4, 1))});
}

// The parameter picks the source: false opens from memory, true from a disk file.
class MmioBothTest : public MmioTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MmioBothTest, FindsTheFormThenChunksInOrderSkippingOthersAndTheirPadBytes) {
    HMMIO file = Open(SampleForm(), GetParam());
    ASSERT_NE(file, nullptr);
    MMCKINFO riff{};
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    // MMIO_FINDRIFF with no parent looks for a RIFF id whose form type is WAVE. dwDataOffset is 8,
    // just past the id and size, while the position is 12 because the form type has already been
    // read.
    ASSERT_EQ(mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF), MMSYSERR_NOERROR);
    EXPECT_EQ(riff.ckid, FOURCC_RIFF);
    EXPECT_EQ(riff.dwDataOffset, 8u);
    EXPECT_EQ(mmioSeek(file, 0, SEEK_CUR), 12);

    MMCKINFO chunk{};
    chunk.ckid = mmioFOURCC('f', 'm', 't', ' ');
    ASSERT_EQ(mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
    EXPECT_EQ(chunk.cksize, 16u);
    // 32 = 12 for the RIFF header, plus 12 for JUNK with its pad, plus 8 for the "fmt " header
    // itself.
    EXPECT_EQ(chunk.dwDataOffset, 12u + 12u + 8u);  // after JUNK's 8 + 3 + pad
    char two[2];
    // Only 2 of the 16 bytes are read, so ascending must skip the other 14 rather than assume the
    // chunk was consumed.
    EXPECT_EQ(mmioRead(file, two, 2), 2);
    ASSERT_EQ(mmioAscend(file, &chunk, 0), MMSYSERR_NOERROR);
    // Ascend lands at dwDataOffset + cksize, which is 32 + 16 = 48. Since 16 is even, no pad byte
    // is added.
    EXPECT_EQ(mmioSeek(file, 0, SEEK_CUR), static_cast<LONG>(chunk.dwDataOffset + 16));

    chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
    ASSERT_EQ(mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
    // cksize is the declared 5, not rounded up to the padded 6.
    EXPECT_EQ(chunk.cksize, 5u);
    Bytes data(8);
    EXPECT_EQ(mmioRead(file, reinterpret_cast<char*>(data.data()), 5), 5);
    data.resize(5);
    EXPECT_EQ(data, Pattern8(5));
    // After this ascend the position is 70 + 5 + 1 = 76, the end of the form.
    ASSERT_EQ(mmioAscend(file, &chunk, 0), MMSYSERR_NOERROR);  // onto the pad byte's far side

    // The chunk after the form lies outside the parent: a search within the form misses it.
    const LONG atEnd = mmioSeek(file, 0, SEEK_CUR);
    chunk.ckid = mmioFOURCC('l', 'a', 't', 'e');
    // The parent bounds the search at riff.dwDataOffset + riff.cksize, so "late" at 76 is beyond
    // it even though the file holds it.
    EXPECT_EQ(mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK), MMIOERR_CHUNKNOTFOUND);
    EXPECT_EQ(mmioSeek(file, 0, SEEK_CUR), atEnd) << "a failed search leaves the position";
    // Without a parent, the search is bounded only by the file and finds "late" from the current
    // position.
    EXPECT_EQ(mmioDescend(file, &chunk, nullptr, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
    EXPECT_EQ(mmioClose(file, 0), MMSYSERR_NOERROR);
}

// Reads return the number of bytes actually read and stop at the end. Seeks that would land
// outside 0 to 100 return -1.
TEST_P(MmioBothTest, ReadsAndSeeksStayInsideTheFile) {
    HMMIO file = Open(Pattern8(100), GetParam());
    ASSERT_NE(file, nullptr);
    char buffer[256];
    EXPECT_EQ(mmioSeek(file, 90, SEEK_SET), 90);
    // Only 10 bytes remain after 90, so a request for 50 returns 10, and the next read returns 0.
    EXPECT_EQ(mmioRead(file, buffer, 50), 10);
    EXPECT_EQ(mmioRead(file, buffer, 50), 0);
    EXPECT_EQ(mmioSeek(file, 101, SEEK_SET), -1);
    EXPECT_EQ(mmioSeek(file, -1, SEEK_SET), -1);
    EXPECT_EQ(mmioSeek(file, -10, SEEK_END), 90);
    // 95 comes from 90 + 5, which shows the SEEK_END seek really left the position at 90.
    EXPECT_EQ(mmioSeek(file, 5, SEEK_CUR), 95);
    EXPECT_EQ(mmioSeek(file, 100, SEEK_SET), 100) << "the end itself is a place";
    mmioClose(file, 0);
}

INSTANTIATE_TEST_SUITE_P(MemoryAndDisk, MmioBothTest, ::testing::Values(false, true));

// The pieces add up to 45403 bytes against a 40000-byte file, so the last read of 20000 returns
// only 14597. The cut points at 8191 and 8194 fall on either side of 8192.
TEST_F(MmioTest, BufferedReadsAcrossTheWindowMatchTheFile) {
    const Bytes content = Pattern8(40000);
    HMMIO file = Open(content, true);
    ASSERT_NE(file, nullptr);
    Bytes got;
    const LONG pieces[] = {1, 8190, 3, 9000, 17, 8192, 20000};  // short, straddling and long reads
    for (LONG piece : pieces) {
        Bytes part(static_cast<std::size_t>(piece));
        const LONG n = mmioRead(file, reinterpret_cast<char*>(part.data()), piece);
        ASSERT_GE(n, 0);
        // Only the n bytes actually read are appended, so a short read cannot add garbage to the
        // comparison.
        got.insert(got.end(), part.begin(), part.begin() + n);
    }
    EXPECT_EQ(got, content);
    // The single read that follows takes bytes 8191 and 8192, one on each side of that same
    // boundary.
    mmioSeek(file, 8191, SEEK_SET);
    std::uint8_t two[2];
    ASSERT_EQ(mmioRead(file, reinterpret_cast<char*>(two), 2), 2);
    EXPECT_EQ(two[0], content[8191]);
    EXPECT_EQ(two[1], content[8192]);
    mmioClose(file, 0);
}

// In "skipped chunk too long", LIST claims 5000 bytes, so skipping it leads past the end and the
// search fails instead of reading there. In "form too short", the form claims 28, which is 4 for
// "WAVE" plus 24 for "fmt ", so "data" lies outside the form. In "half a header", only 5 of the 8
// header bytes exist. In "form too long", the inflated claim does not stop "data" from being found
// while the file holds it.
TEST_F(MmioTest, SizesThatClaimMoreThanTheFileHoldsAreNeverFollowedOutOfIt) {
    struct Case {
        const char* what;
        Bytes file;
        FOURCC searched;
        MMRESULT descend;
    };
    const Case cases[] = {
        // A chunk in the way claims to run past the end: the search ends there.
        {"skipped chunk too long",
         Riff(Join({Chunk("LIST", Bytes(4, 0), 5000), Chunk("data", Bytes(4, 1))})),
         mmioFOURCC('d', 'a', 't', 'a'), MMIOERR_CHUNKNOTFOUND},
        // The form claims less than it holds: what lies past its claim is not in it.
        {"form too short",
         Riff(Join({Chunk("fmt ", Bytes(16, 0)), Chunk("data", Bytes(4, 1))}), "WAVE", 4 + 24),
         mmioFOURCC('d', 'a', 't', 'a'), MMIOERR_CHUNKNOTFOUND},
        // A header cut in half by the end of the file.
        {"half a header", Join({Riff(Bytes{}), Bytes{'d', 'a', 't', 'a', 9}}),
         mmioFOURCC('d', 'a', 't', 'a'), MMIOERR_CHUNKNOTFOUND},
        // The form claims more than the file: still found while the file has it.
        {"form too long", Riff(Chunk("data", Bytes(4, 1)), "WAVE", 0x7FFFFFF0),
         mmioFOURCC('d', 'a', 't', 'a'), MMSYSERR_NOERROR},
    };
    for (const Case& c : cases) {
        // Every case uses the memory path, so the declared sizes are the only bounds the reader
        // gets besides the buffer length.
        HMMIO file = Open(c.file, false);
        ASSERT_NE(file, nullptr);
        MMCKINFO riff{};
        riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
        ASSERT_EQ(mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF), MMSYSERR_NOERROR) << c.what;
        MMCKINFO chunk{};
        chunk.ckid = c.searched;
        EXPECT_EQ(mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK), c.descend) << c.what;
        mmioClose(file, 0);
    }
}

// Ascending from "fmt " aims at dwDataOffset + 64, but only 16 bytes follow, so the seek fails and
// ascend reports MMIOERR_CANNOTSEEK.
TEST_F(MmioTest, AscendingPastTheEndCannotSeekButAMissingFinalPadByteIsForgiven) {
    // "fmt " claims 64 bytes in a file that ends after 16 of them.
    Bytes lying = Riff(Chunk("fmt ", Bytes(16, 0), 64));
    HMMIO file = Open(lying, false);
    MMCKINFO riff{};
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    ASSERT_EQ(mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF), MMSYSERR_NOERROR);
    MMCKINFO chunk{};
    chunk.ckid = mmioFOURCC('f', 'm', 't', ' ');
    ASSERT_EQ(mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
    EXPECT_EQ(mmioAscend(file, &chunk, 0), MMIOERR_CANNOTSEEK);
    mmioClose(file, 0);

    // An odd chunk that ends the file without its pad byte.
    Bytes unpadded = Riff(Chunk("odd ", Bytes(3, 7)));
    // pop_back removes the last byte, the pad after the 3-byte body, so the chunk's body ends
    // exactly at the end of the file.
    unpadded.pop_back();
    file = Open(unpadded, false);
    ASSERT_EQ(mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF), MMSYSERR_NOERROR);
    chunk.ckid = mmioFOURCC('o', 'd', 'd', ' ');
    ASSERT_EQ(mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
    EXPECT_EQ(mmioAscend(file, &chunk, 0), MMSYSERR_NOERROR);
    // Ascend stops at the end of the file, one byte short of where the pad would end, and still
    // reports success.
    EXPECT_EQ(mmioSeek(file, 0, SEEK_CUR), static_cast<LONG>(unpadded.size()));
    mmioClose(file, 0);
}

TEST_F(MmioTest, FormsOfAnotherTypeOrByteOrderAreNotFound) {
    // The inputs are a form of type "AVI ", a form whose id is RIFX, an empty file, and a 10-byte
    // file cut after "WA" of the form type. A FINDRIFF search for WAVE must miss every one of
    // them.
    const Bytes others[] = {Riff(Chunk("data", Bytes(4, 0)), "AVI "),
                            [] {
                                Bytes b = Riff(Chunk("data", Bytes(4, 0)));
                                // Index 3 is the last letter of the four-character id, turning
                                // RIFF into RIFX.
                                b[3] = 'X';  // "RIFX", the big-endian form
                                return b;
                            }(),
                            Bytes{}, Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A'}};
    for (const Bytes& bytes : others) {
        HMMIO file = Open(bytes, false);
        ASSERT_NE(file, nullptr);
        MMCKINFO riff{};
        riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
        EXPECT_EQ(mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF), MMIOERR_CHUNKNOTFOUND);
        mmioClose(file, 0);
    }
}

TEST_F(MmioTest, OnlyReadableRegularFilesOpen) {
    // With no MMIOINFO there is nowhere to put an error code, so the null handle is the only
    // answer.
    EXPECT_EQ(mmioOpen("/nonexistent/brakmoor.wav", nullptr, MMIO_READ), nullptr);
    MMIOINFO info{};
    // The scratch folder exists but is a directory, so the open fails and writes the reason into
    // the caller's info.
    EXPECT_EQ(mmioOpen(ScratchFolder().c_str(), &info, MMIO_READ), nullptr);
    EXPECT_EQ(info.wErrorRet, MMIOERR_CANNOTOPEN);
}

// Each operation is armed in turn to fail with MMIOERR_CANNOTSEEK. Read and seek report it as -1,
// while descend and ascend return the code itself. The position check right after uses mmioSeek,
// and it succeeds with 0 even after the mmioSeek case, so an armed fault is used up by the one
// call it hits.
TEST_F(MmioTest, EveryOperationAnswersAnInjectedFault) {
    HMMIO file = Open(SampleForm(), false);
    ASSERT_NE(file, nullptr);
    MMCKINFO chunk{};
    char byte;
    struct Case {
        const char* operation;
        std::function<long()> call;
        long expected;
    };
    const Case cases[] = {
        {"mmioRead", [&] { return mmioRead(file, &byte, 1); }, -1},
        {"mmioSeek", [&] { return mmioSeek(file, 0, SEEK_SET); }, -1},
        {"mmioDescend", [&] { return static_cast<long>(mmioDescend(file, &chunk, nullptr, 0)); },
         MMIOERR_CANNOTSEEK},
        {"mmioAscend", [&] { return static_cast<long>(mmioAscend(file, &chunk, 0)); },
         MMIOERR_CANNOTSEEK},
    };
    for (const Case& c : cases) {
        platform::InjectFault(c.operation, 1, static_cast<std::int32_t>(MMIOERR_CANNOTSEEK));
        EXPECT_EQ(c.call(), c.expected) << c.operation;
        EXPECT_EQ(mmioSeek(file, 0, SEEK_CUR), 0) << c.operation << " must not have moved";
    }
    // Close is checked last, so it consumes the handle only after every other case has run on it.
    platform::InjectFault("mmioClose", 1, static_cast<std::int32_t>(MMIOERR_CANNOTWRITE));
    EXPECT_EQ(mmioClose(file, 0), MMIOERR_CANNOTWRITE);

    // The injected failure makes the open return null even though the memory holds valid bytes,
    // and the injected code comes back in info.wErrorRet.
    platform::InjectFault("mmioOpen", 1, static_cast<std::int32_t>(MMIOERR_FILENOTFOUND));
    MMIOINFO info{};
    info.fccIOProc = FOURCC_MEM;
    info.pchBuffer = "RIFF";
    info.cchBuffer = 4;
    EXPECT_EQ(mmioOpen(nullptr, &info, MMIO_READ), nullptr);
    EXPECT_EQ(info.wErrorRet, MMIOERR_FILENOTFOUND);
}

}  // namespace
