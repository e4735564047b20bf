// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The wave loader: effects loaded whole, the music stream's first two seconds, and every
// refusal with its message, for files made here and for the third-party corpora.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>

#include "platform/fault_injection.h"
#include "sound/sound_device.h"
#include "sound/sound_state.h"
#include "sound/stream_playback.h"
#include "sound/wave_loader.h"
#include "support/allocation_watch.h"
#include "support/sound_fixture.h"

namespace {

// Checks the wave loader against wave files built byte by byte and against two folders of
// third-party files. waveLoadStatic reads an effect whole into a buffer the size of its data.
// waveOpenStream reads the first two seconds of music into a buffer of two one-second halves and
// leaves its file at the next data byte for later refills. waveOpen locates the data chunk for a
// test that reads it directly. Every refusal ends the program with exit code 1 and a message
// naming the failed step, so those cases run as death tests. No test here calls dsInit, so the
// fixture makes the global soundDevice itself and releases it after each test.
class WaveLoaderTest : public SoundTest {
  protected:
    void SetUp() override {
        SoundTest::SetUp();
        ASSERT_EQ(DirectSoundCreate(nullptr, &soundDevice, nullptr), DS_OK);
    }
    void TearDown() override {
        if (soundDevice != nullptr) soundDevice->Release();
        soundDevice = nullptr;
        SoundTest::TearDown();
    }
    // Copies the first size bytes of a buffer through Lock and Unlock. A size beyond the buffer
    // makes Lock fail, as the first test shows, which appears as a failed expectation and an empty
    // result.
    Bytes Contents(IDirectSoundBuffer* buffer, DWORD size) {
        void* p = nullptr;
        DWORD n = 0;
        EXPECT_EQ(buffer->Lock(0, size, &p, &n, nullptr, nullptr, 0), DS_OK);
        Bytes out(static_cast<std::uint8_t*>(p), static_cast<std::uint8_t*>(p) + n);
        buffer->Unlock(p, n, nullptr, 0);
        return out;
    }
};
using WaveLoaderDeathTest = WaveLoaderTest;

TEST_F(WaveLoaderTest, EffectsLoadWholeWhateverChunksSurroundTheirFormatAndData) {
    const Bytes data8 = Pattern8(301);  // odd: the data chunk has a pad byte
    const Bytes data16 = Pattern16(200);
    struct Case {
        const char* what;
        Bytes file;
        Bytes data;
    };
    // The last two cases check that chunks the loader does not know are skipped before, between
    // and after the format and data, and that an 18-byte format loads as well as the usual 16.
    const Case cases[] = {
        {"8-bit mono", PcmWave(1, 11025, 8, data8), data8},
        {"16-bit stereo", PcmWave(2, 48000, 16, data16), data16},
        {"18-byte format",
         Riff(Join({Chunk("fmt ", FormatBody(1, 1, 22050, 16, true)), Chunk("data", data16)})),
         data16},
        {"chunks before, between and after",
         Riff(Join({Chunk("JUNK", Bytes(5, 9)), Chunk("fmt ", FormatBody(1, 2, 8000, 8)),
                    Chunk("fact", Bytes(4, 1)), Chunk("LIST", Bytes(11, 'i')), Chunk("data", data8),
                    Chunk("LIST", Bytes(20, 'z'))})),
         data8},
    };
    for (const Case& c : cases) {
        WriteFileBytes(folder / "effect.wav", c.file);
        IDirectSoundBuffer* buffer = waveLoadStatic("effect.wav");
        ASSERT_NE(buffer, nullptr) << c.what;
        EXPECT_EQ(Contents(buffer, static_cast<DWORD>(c.data.size())), c.data) << c.what;
        // Loaded whole: the buffer is exactly the data's size.
        void* p = nullptr;
        DWORD n = 0;
        // Locking one byte past the data is refused with DSERR_INVALIDPARAM. This shows the buffer
        // was made exactly as large as the data, with the pad byte of the odd 8-bit case left out.
        EXPECT_EQ(
            buffer->Lock(0, static_cast<DWORD>(c.data.size()) + 1, &p, &n, nullptr, nullptr, 0),
            DSERR_INVALIDPARAM)
            << c.what;
        buffer->Release();
    }
}

// Stereo 16-bit at 22050 Hz makes 4 bytes a frame. A second is therefore 88200 bytes and the
// buffer 176400, and three seconds of data leave one second in the file.
TEST_F(WaveLoaderTest, TheMusicStreamHoldsItsFirstTwoSecondsAndKeepsTheFileAtTheNextByte) {
    const Bytes data = Pattern16(2 * 22050 * 3);  // three seconds, 16-bit stereo
    const Bytes file = Riff(Join({Chunk("fmt ", FormatBody(1, 2, 22050, 16)),
                                  Chunk("LIST", Bytes(7, 'x')), Chunk("data", data)}));
    WriteFileBytes(folder / "music.wav", file);
    // Set to 1 beforehand to show that opening a stream puts nextHalf back to 0, making the first
    // half the next to refill.
    nextHalf = 1;
    StreamBuffer* stream = waveOpenStream("music.wav");
    ASSERT_NE(stream, nullptr);
    const DWORD second = 22050 * 4;
    EXPECT_EQ(stream->desc.dwSize, 20u);
    EXPECT_EQ(stream->desc.dwFlags, 0x100E0u);
    EXPECT_EQ(stream->desc.dwBufferBytes, 2 * second);
    EXPECT_EQ(stream->desc.lpwfxFormat, &stream->format);
    EXPECT_EQ(stream->format.wBitsPerSample, 16);
    EXPECT_EQ(stream->halfSize, second);
    // 12 for the RIFF header, 24 for the fmt chunk (8 + 16), 16 for the LIST chunk (8 + 7 + a pad
    // byte) and 8 for the data chunk's header. The first data byte is therefore at offset 60.
    EXPECT_EQ(stream->dataStart, static_cast<LONG>(12 + 24 + 16 + 8));
    EXPECT_EQ(stream->dataSize, data.size());
    // position counts the data bytes already read into the buffer, both halves here, so the next
    // refill starts at data byte 176400.
    EXPECT_EQ(stream->position, 2 * second);
    EXPECT_EQ(nextHalf, 0);
    EXPECT_EQ(Contents(stream->buffer, 2 * second), Bytes(data.begin(), data.begin() + 2 * second));
    DWORD status = 1;
    stream->buffer->GetStatus(&status);
    EXPECT_EQ(status, 0u) << "a new stream is not playing";
    std::uint8_t next[2];
    // Reading through the stream's own handle shows the file was left at the first data byte not
    // yet in the buffer.
    ASSERT_EQ(mmioRead(stream->file, reinterpret_cast<char*>(next), 2), 2);
    EXPECT_EQ(next[0], data[2 * second]);
    EXPECT_EQ(next[1], data[2 * second + 1]);
    // The test owns each part of the stream and frees them itself: the file, then the buffer, then
    // the struct.
    mmioClose(stream->file, 0);
    stream->buffer->Release();
    delete stream;
}

// EXPECT_EXIT searches stderr for message as a regular expression.
struct Refusal {
    const char* what;
    Bytes file;
    const char* message;  // "caption: text" as the fatal path prints it
};

std::vector<Refusal> Refusals() {
    const Bytes fmt = Chunk("fmt ", FormatBody(1, 1, 8000, 8));
    const Bytes data = Chunk("data", Pattern8(100));
    // A 12-byte format chunk with its last two bytes cut off, so the file ends ten bytes into the
    // format and reading the format fails.
    Bytes shortFormat = Riff(Chunk("fmt ", Bytes(12, 1)));
    shortFormat.resize(shortFormat.size() - 2);  // the file ends inside the format
    // In these cases Chunk's third argument puts a size in the chunk header that differs from the
    // bytes that follow, so a chunk can claim more than the file holds.
    return {
        {"not a RIFF file", Bytes(64, 'x'), "MMIOERR_CHUNKNOTFOUND: mmioDescend parent Error"},
        {"a RIFF form of another type", Riff(Join({fmt, data}), "AVI "),
         "MMIOERR_CHUNKNOTFOUND: mmioDescend parent Error"},
        {"no format chunk", Riff(data), "MMIOERR_CHUNKNOTFOUND: mmioDescend child Error"},
        {"format cut short by the end of the file", shortFormat,
         "Wave Error!!: Error reading the format"},
        {"ADPCM", Riff(Join({Chunk("fmt ", FormatBody(2, 1, 8000, 4)), data})),
         "Wave Error: Error: Not WAVE_FORMAT_PCM"},
        {"format chunk longer than the file",
         Riff(Chunk("fmt ", FormatBody(1, 1, 8000, 8, true), 4000)),
         "MMIOERR_CANNOTSEEK: mmioAscend Error"},
        // A 16-byte format is read with the two bytes after it, so something follows it here.
        {"no data chunk", Riff(Join({fmt, Chunk("LIST", Bytes(4, 0))})),
         "MMIOERR_CHUNKNOTFOUND: mmioDesend DataChunk Error"},
        {"data before format", Riff(Join({data, fmt, Chunk("LIST", Bytes(4, 0))})),
         "MMIOERR_CHUNKNOTFOUND: mmioDesend DataChunk Error"},
        {"24-bit samples", Riff(Join({Chunk("fmt ", FormatBody(1, 1, 8000, 24)), data})),
         "DSERR_BADFORMAT: CreateSoundBuffer FAILED!!"},
        {"empty data", Riff(Join({fmt, Chunk("data", Bytes{})})),
         "DSERR_INVALIDPARAM: CreateSoundBuffer FAILED!!"},
        {"data claims more than the file holds",
         Riff(Join({fmt, Chunk("data", Pattern8(100), 100000)})),
         "Wave Error: actual bytes read != bytes locked"},
    };
}

// Each file overwrites bad.wav and is loaded in its own child process, so every refusal is checked
// on its own exit.
TEST_F(WaveLoaderDeathTest, EachRefusalEndsTheProgramNamingTheStep) {
    for (const Refusal& r : Refusals()) {
        WriteFileBytes(folder / "bad.wav", r.file);
        EXPECT_EXIT(waveLoadStatic("bad.wav"), ::testing::ExitedWithCode(1), r.message) << r.what;
    }
}

TEST_F(WaveLoaderDeathTest, AHugeDataClaimInASmallFileIsRefusedBeforeItsBufferIsMade) {
    // 200 MB claimed in about a kilobyte: refused with the loader's own message while no
    // allocation of more than a megabyte is allowed.
    WriteFileBytes(folder / "huge.wav", Riff(Join({Chunk("fmt ", FormatBody(1, 1, 22050, 8)),
                                                   Chunk("data", Pattern8(1000), 200 << 20)})));
    // The limit is set inside the child process that EXPECT_EXIT runs, so the parent's allocations
    // are not bound by it. An allocation over the limit exits with status 3 and fails the
    // expectation of status 1.
    EXPECT_EXIT(
        {
            allocation_watch::SetLimit(1 << 20);
            waveLoadStatic("huge.wav");
        },
        ::testing::ExitedWithCode(1), "Wave Error: actual bytes read != bytes locked");
    // The music stream makes a buffer of two seconds whatever the file claims.
    EXPECT_EXIT(
        {
            allocation_watch::SetLimit(1 << 20);
            waveOpenStream("huge.wav");
        },
        ::testing::ExitedWithCode(1), "Wave Error: actual bytes read != bytes locked");
}

TEST_F(WaveLoaderDeathTest, AMissingFileShowsItsNameUnderCantOpen) {
    EXPECT_EXIT(waveLoadStatic("sfx/nowhere.sfq"), ::testing::ExitedWithCode(1),
                "Can't open Wav File!!!: sfx/nowhere\\.sfq");
}

// The first CreateSoundBuffer fails for the effect. The stream reaches Lock only after its buffer
// is made, so the Lock fault is reported under that step.
TEST_F(WaveLoaderDeathTest, BufferAndLockFailuresCarryTheDevicesCode) {
    WriteFileBytes(folder / "ok.wav", PcmWave(1, 8000, 8, Pattern8(100)));
    platform::InjectFault("IDirectSound::CreateSoundBuffer", 1, DSERR_OUTOFMEMORY);
    EXPECT_EXIT(waveLoadStatic("ok.wav"), ::testing::ExitedWithCode(1),
                "DSERR_OUTOFMEMORY: CreateSoundBuffer FAILED!!");
    platform::ClearFaults();
    platform::InjectFault("IDirectSoundBuffer::Lock", 1, DSERR_BUFFERLOST);
    EXPECT_EXIT(waveOpenStream("ok.wav"), ::testing::ExitedWithCode(1),
                "DSERR_BUFFERLOST: lock SoundBuffer FAILED!!");
}

TEST_F(WaveLoaderDeathTest, MusicShorterThanTwoSecondsIsRefused) {
    // One frame short of two seconds.
    WriteFileBytes(folder / "short.wav", PcmWave(1, 22050, 16, Pattern16(2 * 22050 - 1)));
    // 2 * 22050 - 1 frames of 2 bytes is 88198 bytes, two short of the 88200 bytes that fill both
    // one-second halves. The first fill therefore reads less than it locked.
    EXPECT_EXIT(waveOpenStream("short.wav"), ::testing::ExitedWithCode(1),
                "Wave Error: actual bytes read != bytes locked");
}

// The third-party corpora: every PCM file of 8 or 16 bits loads; everything else is refused
// with the message of the step that stops it.
struct CorpusCase {
    // Relative to CorporaDir.
    const char* file;
    const char* message;  // null: loads
};

// EXPECT_EXIT searches stderr for each message, so a message that is only the start of the full
// text still matches.
const CorpusCase kCorpus[] = {
    {"wav-scipy/test-1234Hz-le-1ch-10S-20bit-extra.wav", "DSERR_BADFORMAT: CreateSoundBuffer"},
    {"wav-scipy/test-44100Hz-2ch-32bit-float-be.wav", "MMIOERR_CHUNKNOTFOUND: mmioDescend parent"},
    {"wav-scipy/test-44100Hz-2ch-32bit-float-le.wav", "Wave Error: Error: Not WAVE_FORMAT_PCM"},
    {"wav-scipy/test-44100Hz-be-1ch-4bytes.wav", "MMIOERR_CHUNKNOTFOUND: mmioDescend parent"},
    {"wav-scipy/test-44100Hz-le-1ch-4bytes-early-eof-no-data.wav",
     "Wave Error: Error: Not WAVE_FORMAT_PCM"},
    {"wav-scipy/test-44100Hz-le-1ch-4bytes-early-eof.wav",
     "Wave Error: Error: Not WAVE_FORMAT_PCM"},
    {"wav-scipy/test-44100Hz-le-1ch-4bytes-incomplete-chunk.wav",
     "MMIOERR_CHUNKNOTFOUND: mmioDescend child"},
    {"wav-scipy/test-44100Hz-le-1ch-4bytes-rf64.wav", "MMIOERR_CHUNKNOTFOUND: mmioDescend parent"},
    {"wav-scipy/test-44100Hz-le-1ch-4bytes.wav", "Wave Error: Error: Not WAVE_FORMAT_PCM"},
    {"wav-scipy/test-48000Hz-2ch-64bit-float-le-wavex.wav",
     "Wave Error: Error: Not WAVE_FORMAT_PCM"},
    {"wav-scipy/test-8000Hz-be-3ch-5S-24bit.wav", "MMIOERR_CHUNKNOTFOUND: mmioDescend parent"},
    {"wav-scipy/test-8000Hz-le-1ch-1byte-ulaw.wav", "Wave Error: Error: Not WAVE_FORMAT_PCM"},
    {"wav-scipy/test-8000Hz-le-2ch-1byteu.wav", nullptr},
    {"wav-scipy/test-8000Hz-le-3ch-5S-24bit-inconsistent.wav",
     "DSERR_BADFORMAT: CreateSoundBuffer"},
    {"wav-scipy/test-8000Hz-le-3ch-5S-24bit-rf64.wav", "MMIOERR_CHUNKNOTFOUND: mmioDescend parent"},
    {"wav-scipy/test-8000Hz-le-3ch-5S-24bit.wav", "DSERR_BADFORMAT: CreateSoundBuffer"},
    {"wav-scipy/test-8000Hz-le-3ch-5S-36bit.wav", "DSERR_BADFORMAT: CreateSoundBuffer"},
    {"wav-scipy/test-8000Hz-le-3ch-5S-45bit.wav", "DSERR_BADFORMAT: CreateSoundBuffer"},
    {"wav-scipy/test-8000Hz-le-3ch-5S-53bit.wav", "DSERR_BADFORMAT: CreateSoundBuffer"},
    {"wav-scipy/test-8000Hz-le-3ch-5S-64bit.wav", "DSERR_BADFORMAT: CreateSoundBuffer"},
    {"wav-scipy/test-8000Hz-le-4ch-9S-12bit.wav", "DSERR_BADFORMAT: CreateSoundBuffer"},
    {"wav-scipy/test-8000Hz-le-5ch-9S-5bit.wav", "DSERR_BADFORMAT: CreateSoundBuffer"},
    {"wav-jl/48000_stereo_alaw.wav", "Wave Error: Error: Not WAVE_FORMAT_PCM"},
    {"wav-jl/48000_stereo_float32.wav", "Wave Error: Error: Not WAVE_FORMAT_PCM"},
    {"wav-jl/48000_stereo_float64.wav", "Wave Error: Error: Not WAVE_FORMAT_PCM"},
    {"wav-jl/48000_stereo_pcm16.wav", nullptr},
    {"wav-jl/48000_stereo_pcm16_long_datalength.wav",
     "Wave Error: actual bytes read != bytes locked"},
    {"wav-jl/48000_stereo_pcm16_long_filelength.wav", nullptr},
    {"wav-jl/48000_stereo_pcm20.wav", "Wave Error: Error: Not WAVE_FORMAT_PCM"},
    {"wav-jl/48000_stereo_pcm24.wav", "Wave Error: Error: Not WAVE_FORMAT_PCM"},
    {"wav-jl/48000_stereo_pcm32.wav", "DSERR_BADFORMAT: CreateSoundBuffer"},
    {"wav-jl/48000_stereo_pcm8.wav", nullptr},
    {"wav-jl/48000_stereo_ulaw.wav", "Wave Error: Error: Not WAVE_FORMAT_PCM"},
    {"wav-jl/Pmiscck.wav", "Wave Error: Error: Not WAVE_FORMAT_PCM"},
    {"wav-jl/Ptjunk.wav", "Wave Error: Error: Not WAVE_FORMAT_PCM"},
    {"wav-jl/Utopia Critical Stop.WAV", nullptr},
};

// A file added to either folder without a row in kCorpus fails this test, which keeps the table in
// step with the folders.
TEST_F(WaveLoaderTest, CorpusTableCoversEveryFileOfBothFolders) {
    std::set<std::string> listed;
    for (const CorpusCase& c : kCorpus) listed.insert(c.file);
    for (const char* dir : {"wav-scipy", "wav-jl"}) {
        for (const auto& entry : std::filesystem::directory_iterator(CorporaDir() + "/" + dir)) {
            const std::string name = std::string(dir) + "/" + entry.path().filename().string();
            EXPECT_TRUE(listed.count(name)) << name << " has no expectation";
        }
    }
}

// The expected bytes are read through waveOpen's handle, from the data chunk's start and for its
// cksize. They are therefore taken apart from waveLoadStatic and compared with what it loaded.
TEST_F(WaveLoaderTest, CorpusPcmFilesOfEightAndSixteenBitsLoadWithTheirData) {
    for (const CorpusCase& c : kCorpus) {
        if (c.message != nullptr) continue;
        const std::string path = CorporaDir() + "/" + c.file;
        WaveFile wave;
        waveOpen(path.c_str(), wave);
        const DWORD size = wave.chunk.cksize;
        Bytes expected(size);
        ASSERT_EQ(
            mmioRead(wave.file, reinterpret_cast<char*>(expected.data()), static_cast<LONG>(size)),
            static_cast<LONG>(size));
        mmioClose(wave.file, 0);
        IDirectSoundBuffer* buffer = waveLoadStatic(path.c_str());
        EXPECT_EQ(Contents(buffer, size), expected) << c.file;
        buffer->Release();
    }
}

// Only rows with a message are tried, each load in its own child process.
TEST_F(WaveLoaderDeathTest, CorpusFilesThatCannotPlayAreRefusedWithTheRightMessage) {
    for (const CorpusCase& c : kCorpus) {
        if (c.message == nullptr) continue;
        const std::string path = CorporaDir() + "/" + c.file;
        EXPECT_EXIT(waveLoadStatic(path.c_str()), ::testing::ExitedWithCode(1), c.message)
            << c.file;
    }
}

}  // namespace
