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

Bytes Pattern8(std::size_t count) {
    Bytes out(count);
    // Walks 1..255 skipping 0x80, so no byte is silence and neighbours differ.
    for (std::size_t i = 0; i < count; ++i) {
        // 7 and 255 share no factor, so the first 255 bytes each take a different value before the
        // walk repeats.
        auto v = static_cast<std::uint8_t>(1 + (i * 7) % 255);
        out[i] = v == 0x80 ? 0x81 : v;
    }
    return out;
}

Bytes Pattern16(std::size_t frames) {
    Bytes out;
    for (std::size_t i = 0; i < frames; ++i) {
        // Steps of 977 modulo 30000, shifted down by 15000, keep values in -15000..14999. Frame 1,
        // for example, gives 977 - 15000 = -14023. A zero would be written as 1, so no sample is
        // silence.
        const auto v = static_cast<std::int16_t>(((static_cast<int>(i) * 977) % 30000) - 15000);
        util::AppendLe16(out, static_cast<std::uint16_t>(v == 0 ? 1 : v));
    }
    return out;
}

std::vector<std::int16_t> Tone(int frames, double hz, double amplitude, double phase) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        // 6.283185307179586 is 2π. With i divided by 44100, hz is in cycles per second at that
        // rate. Amplitude is in 16-bit sample units, and lround rounds to the nearest one.
        out[i] = static_cast<std::int16_t>(
            std::lround(amplitude * std::sin(6.283185307179586 * hz * i / 44100.0 + phase)));
    }
    return out;
}

void SoundTest::SetUp() {
    HostTest::SetUp();
    // Each test starts the output again on its own scripted host.
    platform::ShutdownAudioOutput();
    // Resets the stream to playing with half 0 next, whatever the previous test left behind.
    streamState = STREAM_PLAYING;
    nextHalf = 0;
    folder = NewScratchFolder("sound");
    std::filesystem::create_directory(folder / "sfx");
    previous_ = std::filesystem::current_path().string();
    // The working directory becomes the test's own folder, so the sound layer's relative paths
    // such as sfx/... resolve inside it. previous_ holds the old directory for TearDown.
    std::filesystem::current_path(folder);
}

void SoundTest::TearDown() {
    // Checked first, while the test's host is still installed.
    EXPECT_EQ(Host().audioLockDepth, 0) << "every audio lock taken was given back";
    // Sound is shut down and the output stopped before the working directory is restored and the
    // folder removed. The host goes last, in HostTest::TearDown.
    dsShutdown();
    streamState = STREAM_PLAYING;
    platform::ShutdownAudioOutput();
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder);
    HostTest::TearDown();
}

Bytes SoundTest::Music8(double seconds) {
    // seconds * 44100 is truncated to a whole byte count, one byte per mono 8-bit frame: 2.5 s
    // gives 110250 bytes.
    return PcmWave(1, 44100, 8, Pattern8(static_cast<std::size_t>(seconds * 44100)));
}

void SoundTest::WriteSoundSet(const Bytes& music) {
    // Paths are built from folder, so they do not depend on the working directory.
    WriteFileBytes(folder / "sfx/fast8bitmono.sfq", music);
    // Effects of different lengths and formats, all short.
    WriteFileBytes(folder / "sfx/thrust.sfq", PcmWave(1, 22050, 16, Pattern16(2205)));
    WriteFileBytes(folder / "sfx/fire2.sfq", PcmWave(1, 44100, 16, Pattern16(4410)));
    WriteFileBytes(folder / "sfx/explosionbig.sfq", PcmWave(2, 22050, 16, Pattern16(2 * 4410)));
    WriteFileBytes(folder / "sfx/explosionlast.sfq", PcmWave(1, 11025, 8, Pattern8(5000)));
    WriteFileBytes(folder / "sfx/844.sfq", PcmWave(1, 44100, 8, Pattern8(441)));
}

std::vector<std::int16_t> SoundTest::PullLeft(int frames) {
    // The pulled buffer is interleaved stereo, two samples per frame, so the even indices are the
    // left channel.
    const std::vector<std::int16_t> both = Host().PullAudio(frames);
    std::vector<std::int16_t> left(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        left[static_cast<std::size_t>(i)] = both[2 * static_cast<std::size_t>(i)];
    return left;
}
