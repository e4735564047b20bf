// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The sound device on the real SDL host: the audio thread pulls the mixer while the main
// thread streams the music, fires effects, pauses and resumes (run under the thread
// sanitizer too), and a machine without a sound device plays on in silence.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/audio_output.h"
#include "platform/host/audio_buffer_frames.h"
#include "platform/host/sdl/sdl_host.h"
#include "sound/sound_device.h"
#include "sound/sound_state.h"
#include "sound/stream_playback.h"
#include "support/scoped_folders.h"
#include "support/scratch_folder.h"
#include "support/wave_builder.h"

namespace {

namespace fs = std::filesystem;

// A PCM wave of a sine tone: `seconds` long, 8 or 16 bits, mono.
void WriteTone(const fs::path& path, int bits, std::uint32_t rate, double seconds, double hz) {
    // The count is truncated, so 0.3 seconds at 22050 Hz gives 6615 frames, and 0.05 seconds at
    // 44100 Hz gives 2205.
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    Bytes eight;
    std::vector<std::int16_t> sixteen;
    for (std::uint32_t i = 0; i < frames; ++i) {
        // 6.283185307 is two pi, so the phase advances `hz` full cycles per second of frames. The
        // 0.5 factor keeps the tone at half of full scale, which leaves room when several tones
        // are mixed.
        const double s = 0.5 * std::sin(6.283185307 * hz * i / rate);
        if (bits == 8) {
            // Eight-bit PCM is unsigned and centred on 128. s runs from -0.5 to 0.5, so the bytes
            // fall between about 64 and 191.
            eight.push_back(static_cast<std::uint8_t>(128 + s * 127));
        } else {
            // Sixteen-bit PCM is signed, so the half-scale tone peaks near plus or minus 16383.
            sixteen.push_back(static_cast<std::int16_t>(s * 32767));
        }
    }
    // The bit depth picks both the header field and the payload. The 8-bit bytes go in as they
    // are, and the 16-bit samples are first turned into bytes by Samples16.
    WriteFileBytes(path, PcmWave(1, rate, static_cast<std::uint16_t>(bits),
                                 bits == 8 ? eight : Samples16(sixteen)));
}

// Records the largest pull the audio thread asks for.
class PullWatcher final : public platform::AudioSource {
  public:
    // Runs on the audio thread and adds nothing to the buffer. It only remembers the largest frame
    // count asked for and how many pulls came.
    void MixInto(std::int32_t*, int frames) override {
        largest = std::max(largest.load(), frames);
        ++pulls;
    }
    // These are atomic because the audio thread writes them while the main thread reads them in
    // the test body.
    std::atomic<int> largest{0};
    std::atomic<int> pulls{0};
};

// Each test starts with six tone files under sfx in a fresh scratch folder, which is made the
// working directory. No audio output is left over from an earlier test, and this fixture's SDL
// host is installed. TearDown undoes all of this in reverse.
class SdlSoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = NewScratchFolder("sdl-sound");
        fs::create_directory(folder_ / "sfx");
        // The tones mix 8 and 16 bits with rates from 8000 to 44100 Hz and lengths from 0.05 to
        // 2.5 seconds, so the mixer meets every combination the sound code is fed.
        WriteTone(folder_ / "sfx/fast8bitmono.sfq", 8, 22050, 2.5, 220);
        WriteTone(folder_ / "sfx/thrust.sfq", 16, 22050, 0.3, 90);
        WriteTone(folder_ / "sfx/fire2.sfq", 16, 44100, 0.1, 880);
        WriteTone(folder_ / "sfx/explosionbig.sfq", 8, 11025, 0.5, 60);
        WriteTone(folder_ / "sfx/explosionlast.sfq", 16, 8000, 0.7, 50);
        WriteTone(folder_ / "sfx/844.sfq", 8, 44100, 0.05, 440);
        // The old working directory is saved before switching, so TearDown can restore it before
        // it removes the folder.
        previous_ = fs::current_path();
        fs::current_path(folder_);
        // Stops any output still running, so the test's first AddAudioSource starts the output
        // under this host and with this test's environment.
        platform::ShutdownAudioOutput();
        host::Install(&sdl_);
    }
    void TearDown() override {
        // The sound state is shut down first, then the output that pulls it, and only then the
        // host that owns the device.
        dsShutdown();
        platform::ShutdownAudioOutput();
        sdl_.Shutdown();
        // The host keeps SDL's audio side up between starts; the next test picks its driver.
        SDL_Quit();
        host::Install(nullptr);
        // Clearing these keeps a driver, capture file or buffer size set by one test from leaking
        // into the next.
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("BRAKMOOR_AUDIO_BUFFER");
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }

    host::SdlHost sdl_;
    fs::path folder_;
    fs::path previous_;
};

TEST_F(SdlSoundTest, TheAudioThreadMixesMusicAndEffectsWhileTheGamePlays) {
    const fs::path capture = folder_ / "out.raw";
    // SDL's disk driver writes the mixed output to the file named by SDL_DISKAUDIOFILE instead of
    // a device, so the result can be read back and checked.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    PullWatcher watcher;
    // Adding the first source starts the audio output, as the next assertion requires.
    platform::AddAudioSource(&watcher);
    ASSERT_TRUE(platform::AudioOutputRunning());
    dsInit(true);
    // About three seconds of frames: music all along, shots and explosions, a pause.
    for (int frame = 0; frame < 180; ++frame) {
        // Each pass stands for one game frame of about 16 ms, so 180 passes take about 2.9
        // seconds.
        dsStreamingProcess(SND_UPDATE);
        // The fire effect plays on frames 0, 7, 14 and so on. The big explosion plays on frames 5,
        // 45, 85, 125 and 165, and the last explosion on frames 9, 59, 109 and 159.
        if (frame % 7 == 0) dsPlaySound(SFX_FIRE, true, true);
        if (frame % 40 == 5) dsPlaySound(SFX_EXPLOSION_BIG, false, true);
        if (frame % 50 == 9) dsPlaySound(SFX_EXPLOSION_LAST, false, true);
        dsPlaySound(SFX_THRUST, false, false);
        // The music is paused at frame 90 and resumed at frame 110, about 320 ms later, while the
        // effects keep being fired.
        if (frame == 90) dsStreamingProcess(SND_PAUSE);
        if (frame == 110) dsStreamingProcess(SND_RESUME);
        sdl_.Sleep(16);
    }
    // Everything is shut down before the capture is read, so the audio thread is no longer writing
    // to the file.
    dsShutdown();
    platform::RemoveAudioSource(&watcher);
    platform::ShutdownAudioOutput();
    EXPECT_GT(watcher.pulls.load(), 0);
    // A single pull must not exceed 1024 frames.
    EXPECT_LE(watcher.largest.load(), 1024);

    std::ifstream in(capture, std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t s;
    while (in.read(reinterpret_cast<char*>(&s), 2)) samples.push_back(s);
    // 2 × 44100 samples is one second of two-channel output at 44100 Hz.
    ASSERT_GT(samples.size(), 2u * 44100) << "at least a second was captured";
    // A sample counts as loud beyond ±8000, about a quarter of full scale. At least a tenth of the
    // capture must be loud.
    const auto loud = std::count_if(samples.begin(), samples.end(),
                                    [](std::int16_t v) { return v > 8000 || v < -8000; });
    EXPECT_GT(loud, static_cast<long>(samples.size() / 10)) << "the capture holds sound";
}

TEST_F(SdlSoundTest, WithoutASoundDeviceTheGamePlaysOnInSilenceAfterOneLineOnStderr) {
    // A driver name SDL does not know makes opening the device fail.
    setenv("SDL_AUDIODRIVER", "no-such-sound-card", 1);
    ::testing::internal::CaptureStderr();
    dsInit(true);
    const std::string said = ::testing::internal::GetCapturedStderr();
    // The output still reports itself running without a device, so the game goes on mixing in
    // silence.
    EXPECT_TRUE(platform::AudioOutputRunning());
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("no sound device"), std::string::npos) << said;
    for (int frame = 0; frame < 10; ++frame) {
        dsStreamingProcess(SND_UPDATE);
        dsPlaySound(SFX_FIRE, true, true);
        sdl_.Sleep(16);
    }
    // After ten updates with no device, the music stream has not fallen out of its playing state.
    EXPECT_EQ(streamState, STREAM_PLAYING);
}

// An unset or empty value gives the default of 512 frames without a warning. Powers of two from
// 256 to 8192 are taken as they are. Values out of range (128, 16384), values that are no power of
// two (1000), zero, signs, trailing spaces, suffixes, words and numbers too big for any integer
// each warn and give 512.
TEST(AudioBufferFramesTest, APowerOfTwoFrom256To8192IsTakenAnythingElseWarnsAndGivesTheDefault) {
    struct Case {
        const char* value;
        int frames;
        bool warns;
    };
    const Case cases[] = {
        {nullptr, 512, false}, {"", 512, false},      {"256", 256, false},
        {"1024", 1024, false}, {"8192", 8192, false}, {"128", 512, true},
        {"16384", 512, true},  {"1000", 512, true},   {"0", 512, true},
        {"-512", 512, true},   {"+512", 512, true},   {"512 ", 512, true},
        {"2k", 512, true},     {"lots", 512, true},   {"99999999999999999999", 512, true},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE cannot take a null string, so the unset case is labelled in words.
        SCOPED_TRACE(c.value == nullptr ? "(unset)" : c.value);
        std::string warning;
        EXPECT_EQ(host::AudioBufferFramesFrom(c.value, warning), c.frames);
        EXPECT_EQ(!warning.empty(), c.warns) << warning;
        // The warning must fit on one line with no newline of its own.
        EXPECT_EQ(warning.find('\n'), std::string::npos);
    }
}

TEST_F(SdlSoundTest, TheAudioBufferSizeIsChosenFromTheEnvironmentAtStart) {
    struct Case {
        const char* value;
        int pull;
        int warningLines;
    };
    // 2048 is a valid power of two and is taken silently. 300 is no power of two, so it gives one
    // warning line and the default of 512.
    for (const Case& c : {Case{"2048", 2048, 0}, Case{"300", 512, 1}}) {
        SCOPED_TRACE(c.value);
        // Each case gets its own host, because the buffer size is chosen when the output starts.
        host::SdlHost sdl;
        host::Install(&sdl);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (folder_ / "out.raw").c_str(), 1);
        // The variable must be set before AddAudioSource, since that call starts the output and
        // reads it.
        setenv("BRAKMOOR_AUDIO_BUFFER", c.value, 1);
        PullWatcher watcher;
        ::testing::internal::CaptureStderr();
        // stderr is captured around the start, because the warning is printed there.
        platform::AddAudioSource(&watcher);
        std::istringstream said(::testing::internal::GetCapturedStderr());
        int warnings = 0;
        for (std::string line; std::getline(said, line);) {
            warnings += line.find("BRAKMOOR_AUDIO_BUFFER") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(warnings, c.warningLines);
        // Waits up to 5 seconds, in 5 ms steps, for the audio thread to pull at least three times.
        for (int waited = 0; watcher.pulls.load() < 3 && waited < 5000; waited += 5) sdl.Sleep(5);
        EXPECT_GE(watcher.pulls.load(), 3) << "the audio thread pulls";
        platform::RemoveAudioSource(&watcher);
        platform::ShutdownAudioOutput();
        // Every pull asks for exactly the chosen buffer size, so the largest pull equals it.
        EXPECT_EQ(watcher.largest.load(), c.pull);
        sdl.Shutdown();
        SDL_Quit();
        // The fixture's host is put back before the local one goes out of scope, so TearDown shuts
        // down a host that still exists.
        host::Install(&sdl_);
    }
}

}  // namespace
