// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/sound_fixture.h"

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/engine/audio_output.h"
#include "sound/sound_device.h"
#include "sound/sound_state.h"
#include "sound/stream_playback.h"
#include "support/scratch_folder.h"

namespace {

void Put32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutId(Bytes& out, const char* id) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(id[i]));
}

}  // namespace

Bytes Chunk(const char* id, const Bytes& body, std::int64_t claimedSize) {
    Bytes out;
    PutId(out, id);
    Put32(out, static_cast<std::uint32_t>(claimedSize >= 0 ? claimedSize : body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2 == 1) out.push_back(0);
    return out;
}

Bytes Riff(const Bytes& chunks, const char* form, std::int64_t claimedSize) {
    Bytes out;
    PutId(out, "RIFF");
    Put32(out, static_cast<std::uint32_t>(claimedSize >= 0 ? claimedSize : chunks.size() + 4));
    PutId(out, form);
    out.insert(out.end(), chunks.begin(), chunks.end());
    return out;
}

Bytes FormatBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                 bool withExtraSize) {
    Bytes out;
    const auto block = static_cast<std::uint16_t>(channels * bits / 8);
    Put16(out, tag);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * block);
    Put16(out, block);
    Put16(out, bits);
    if (withExtraSize) Put16(out, 0);
    return out;
}

Bytes PcmWave(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const Bytes& data) {
    return Riff(Join({Chunk("fmt ", FormatBody(1, channels, rate, bits)), Chunk("data", data)}));
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

Bytes Pattern8(std::size_t count) {
    Bytes out(count);
    // Walks 1..255 skipping 0x80, so no byte is silence and neighbours differ.
    for (std::size_t i = 0; i < count; ++i) {
        auto v = static_cast<std::uint8_t>(1 + (i * 7) % 255);
        out[i] = v == 0x80 ? 0x81 : v;
    }
    return out;
}

Bytes Pattern16(std::size_t frames) {
    Bytes out;
    for (std::size_t i = 0; i < frames; ++i) {
        const auto v = static_cast<std::int16_t>(((static_cast<int>(i) * 977) % 30000) - 15000);
        Put16(out, static_cast<std::uint16_t>(v == 0 ? 1 : v));
    }
    return out;
}

std::vector<std::int16_t> Tone(int frames, double hz, double amplitude, double phase) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        out[i] = static_cast<std::int16_t>(
            std::lround(amplitude * std::sin(6.283185307179586 * hz * i / 44100.0 + phase)));
    }
    return out;
}

void SoundTest::SetUp() {
    HostTest::SetUp();
    // Each test starts the output again on its own scripted host.
    platform::ShutdownAudioOutput();
    streamState = STREAM_PLAYING;
    nextHalf = 0;
    folder = NewScratchFolder("sound");
    std::filesystem::create_directory(folder / "sfx");
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(folder);
}

void SoundTest::TearDown() {
    EXPECT_EQ(Host().audioLockDepth, 0) << "every audio lock taken was given back";
    dsShutdown();
    streamState = STREAM_PLAYING;
    platform::ShutdownAudioOutput();
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder);
    HostTest::TearDown();
}

Bytes SoundTest::Music8(double seconds) {
    return PcmWave(1, 44100, 8, Pattern8(static_cast<std::size_t>(seconds * 44100)));
}

void SoundTest::WriteSoundSet(const Bytes& music) {
    WriteBytes(folder / "sfx/fast8bitmono.sfq", music);
    // Effects of different lengths and formats, all short.
    WriteBytes(folder / "sfx/thrust.sfq", PcmWave(1, 22050, 16, Pattern16(2205)));
    WriteBytes(folder / "sfx/fire2.sfq", PcmWave(1, 44100, 16, Pattern16(4410)));
    WriteBytes(folder / "sfx/explosionbig.sfq", PcmWave(2, 22050, 16, Pattern16(2 * 4410)));
    WriteBytes(folder / "sfx/explosionlast.sfq", PcmWave(1, 11025, 8, Pattern8(5000)));
    WriteBytes(folder / "sfx/844.sfq", PcmWave(1, 44100, 8, Pattern8(441)));
}

std::vector<std::int16_t> SoundTest::PullLeft(int frames) {
    const std::vector<std::int16_t> both = Host().PullAudio(frames);
    std::vector<std::int16_t> left(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        left[static_cast<std::size_t>(i)] = both[2 * static_cast<std::size_t>(i)];
    return left;
}
