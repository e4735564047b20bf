// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The sound device stand-in and its mixer, pulled by hand: play positions, sample values,
// one-shot and looped play, volume as gain, the output limiter on the sum, duplicates and their
// limit, locks and refused formats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/engine/audio_output.h"
#include "platform/engine/output_limiter.h"
#include "platform/engine/sound_mixer.h"
#include "platform/winapi/dsound.h"
#include "sound_fixture.h"
#include "support/allocation_watch.h"

namespace {

// Builds a PCM format whose block size and byte rate follow from the other fields, with no extra
// bytes: two 16-bit channels at 44100 Hz give a block of 4 bytes and 176400 bytes a second.
WAVEFORMATEX Pcm(WORD channels, DWORD rate, WORD bits) {
    const auto block = static_cast<WORD>(channels * bits / 8);
    return {WAVE_FORMAT_PCM, channels, rate, rate * block, block, bits, 0};
}

// Each test gets a device of its own, and a buffer made by Make belongs to the test, which
// releases it. The audio output is shut down both before the device is made and after it is
// released, so every test starts and ends with none.
class MixerTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        platform::ShutdownAudioOutput();
        ASSERT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DS_OK);
    }
    void TearDown() override {
        EXPECT_EQ(Host().audioLockDepth, 0) << "every audio lock taken was given back";
        // A test that has released the device itself sets it to null, so it is not released a
        // second time here.
        if (device != nullptr) device->Release();
        platform::ShutdownAudioOutput();
        HostTest::TearDown();
    }

    // A buffer holding `bytes` in `format`, with volume control.
    IDirectSoundBuffer* Make(WAVEFORMATEX format, const Bytes& bytes) {
        // The buffer always has volume control. All of it is locked at once and filled in one
        // copy, using the byte count the lock returned.
        DSBUFFERDESC desc{kSoundBufferDescSize, DSBCAPS_CTRLVOLUME,
                          static_cast<DWORD>(bytes.size()), 0, &format};
        IDirectSoundBuffer* buffer = nullptr;
        EXPECT_EQ(device->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
        void* p = nullptr;
        DWORD n = 0;
        EXPECT_EQ(buffer->Lock(0, desc.dwBufferBytes, &p, &n, nullptr, nullptr, 0), DS_OK);
        std::memcpy(p, bytes.data(), n);
        EXPECT_EQ(buffer->Unlock(p, n, nullptr, 0), DS_OK);
        return buffer;
    }
    DWORD Cursor(IDirectSoundBuffer* buffer) {
        DWORD play = 0;
        EXPECT_EQ(buffer->GetCurrentPosition(&play, nullptr), DS_OK);
        return play;
    }
    DWORD Status(IDirectSoundBuffer* buffer) {
        // The status starts at a value no buffer reports, so a call that leaves it unwritten fails
        // any later comparison with 0.
        DWORD status = 0xFFFF;
        EXPECT_EQ(buffer->GetStatus(&status), DS_OK);
        return status;
    }

    IDirectSound* device = nullptr;
};

// Reads the index-th native-order 16-bit sample through memcpy, which needs no alignment of the
// byte data.
std::int16_t S16(const Bytes& b, std::size_t index) {
    std::int16_t v;
    std::memcpy(&v, b.data() + 2 * index, 2);
    return v;
}

struct CursorCase {
    WORD channels;
    DWORD rate;
    WORD bits;
    // Output frames pulled one after another; the output runs at 44100 Hz, which the expected
    // cursor below divides by.
    int pulls[3];
};

TEST_F(MixerTest, PlayCursorIsExactInBufferBytesForEveryFormat) {
    const CursorCase cases[] = {
        {1, 44100, 8, {1, 511, 1000}},    {2, 44100, 16, {1024, 1, 77}},
        {1, 22050, 16, {1, 1, 1023}},     {2, 11025, 8, {3, 5, 700}},
        {1, 8000, 16, {441, 441, 44100}}, {2, 48000, 16, {147, 1, 999}},
        {1, 96000, 8, {10, 100, 1000}},
    };
    for (const CursorCase& c : cases) {
        const WAVEFORMATEX format = Pcm(c.channels, c.rate, c.bits);
        // Long enough that no pull reaches the end.
        IDirectSoundBuffer* buffer = Make(format, Bytes(format.nAvgBytesPerSec * 3, 0x80));
        ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
        std::uint64_t pulled = 0;
        for (int frames : c.pulls) {
            Host().PullAudio(frames);
            pulled += static_cast<std::uint64_t>(frames);
            // The cursor advances only by whole source frames, rounded down. For 2 channels at
            // 11025 Hz with 8-bit samples: 3 frames pulled give 0 bytes, 8 give 2 frames or 4
            // bytes, and 708 give 177 frames or 354 bytes.
            const std::uint64_t expected = pulled * c.rate / 44100 * format.nBlockAlign;
            EXPECT_EQ(Cursor(buffer), expected)
                << c.channels << "ch " << c.rate << "Hz " << c.bits << "bit after " << pulled;
        }
        buffer->Release();
    }
}

TEST_F(MixerTest, SamplesReachTheOutputConvertedToSixteenBitStereo) {
    // Output-rate buffers need no resampling, so every sample must come through unchanged.
    const Bytes stereo16 = Pattern16(200);  // 100 stereo frames
    const Bytes mono8 = Pattern8(100);
    IDirectSoundBuffer* a = Make(Pcm(2, 44100, 16), stereo16);
    ASSERT_EQ(a->Play(0, 0, 0), DS_OK);
    auto out = Host().PullAudio(100);
    // Each 16-bit stereo sample reaches the output unchanged, left and right interleaved in the
    // same order.
    for (std::size_t i = 0; i < 200; ++i) ASSERT_EQ(out[i], S16(stereo16, i)) << i;
    a->Release();

    IDirectSoundBuffer* b = Make(Pcm(1, 44100, 8), mono8);
    ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
    out = Host().PullAudio(100);
    for (std::size_t i = 0; i < 100; ++i) {
        // Unsigned 8-bit samples are centred and scaled. 0xFF becomes 127*256 = 32512, 0x80
        // becomes 0 and 0x00 becomes -32768.
        const int expected = (mono8[i] - 128) * 256;
        ASSERT_EQ(out[2 * i], expected) << i;
        ASSERT_EQ(out[2 * i + 1], expected) << i;  // mono sounds on both sides
    }
    b->Release();
}

TEST_F(MixerTest, SlowerBuffersAreInterpolatedBetweenTheirSamples) {
    // 22050 Hz: every other output frame lies halfway between two samples.
    const Bytes data = Pattern16(64);
    IDirectSoundBuffer* buffer = Make(Pcm(1, 22050, 16), data);
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    const auto out = Host().PullAudio(100);
    // At half the output rate, source sample k lands on output frame 2k and frame 2k+1 lies
    // between samples k and k+1. In this mono mix the left values of those frames sit at 4k and
    // 4k+2. The tolerance of 1 allows for rounding.
    for (std::size_t k = 0; k < 50; ++k) {
        const int a = S16(data, k % 64);
        const int b = S16(data, (k + 1) % 64);  // the loop's last sample leads to its first
        ASSERT_EQ(out[4 * k], a) << k;
        ASSERT_NEAR(out[4 * k + 2], (a + b) / 2.0, 1.0) << k;
    }
    buffer->Release();
}

TEST_F(MixerTest, OneShotStopsAtTheEndAndStartsOverOnTheNextPlay) {
    const Bytes data = Pattern8(300);
    IDirectSoundBuffer* buffer = Make(Pcm(1, 44100, 8), data);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    EXPECT_EQ(Status(buffer), DSBSTATUS_PLAYING);
    // 512 frames pulled from a 300-byte one-shot: frames 300 to 511 are silent, the buffer reports
    // stopped, and its cursor has gone back to 0.
    auto out = Host().PullAudio(512);
    EXPECT_EQ(out[2 * 299], (data[299] - 128) * 256);
    for (std::size_t i = 300; i < 512; ++i) ASSERT_EQ(out[2 * i], 0) << "after the end, " << i;
    EXPECT_EQ(Status(buffer), 0u);
    EXPECT_EQ(Cursor(buffer), 0u);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    out = Host().PullAudio(1);
    EXPECT_EQ(out[0], (data[0] - 128) * 256);
    buffer->Release();
}

TEST_F(MixerTest, LoopedPlayWrapsAndStopKeepsThePosition) {
    const Bytes data = Pattern8(100);
    IDirectSoundBuffer* buffer = Make(Pcm(1, 44100, 8), data);
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    EXPECT_EQ(Status(buffer), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    auto out = Host().PullAudio(250);
    // Looped play repeats the 100 bytes, so after 250 frames the cursor stands at 250 % 100 = 50.
    for (std::size_t i = 0; i < 250; ++i) ASSERT_EQ(out[2 * i], (data[i % 100] - 128) * 256) << i;
    ASSERT_EQ(buffer->Stop(), DS_OK);
    EXPECT_EQ(Cursor(buffer), 50u);
    out = Host().PullAudio(10);
    for (std::int16_t s : out) ASSERT_EQ(s, 0);
    EXPECT_EQ(Cursor(buffer), 50u);
    // Playing once from the middle goes on from there, and a play while playing does not
    // restart it.
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    Host().PullAudio(10);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    out = Host().PullAudio(1);
    // Ten frames after playing from 50 the cursor is at 60. The second Play left that position
    // unchanged, so the next sample heard is data[60].
    EXPECT_EQ(out[0], (data[60] - 128) * 256);
    buffer->Release();
}

TEST_F(MixerTest, VolumeActsAsGainOfTenToTheVolumeOverTwoThousand) {
    Bytes data;
    for (int i = 0; i < 64; ++i)
        data.push_back(i % 2 ? 0x40 : 0x5F), data.push_back(0x50);  // ~±20k
    const LONG volumes[] = {0, -100, -600, -2000, -5000, -9999, -10000};
    for (LONG volume : volumes) {
        IDirectSoundBuffer* buffer = Make(Pcm(1, 44100, 16), data);
        ASSERT_EQ(buffer->SetVolume(volume), DS_OK);
        LONG back = 1;
        ASSERT_EQ(buffer->GetVolume(&back), DS_OK);
        EXPECT_EQ(back, volume);
        ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
        const auto out = Host().PullAudio(64);
        // -600 gives 10^-0.3, about 0.501, so 20544 comes out near 10297. -10000 is treated as
        // silence. At -9999 the gain is about 1e-5, which also falls within 1 of 0.
        const double gain = volume == -10000 ? 0.0 : std::pow(10.0, volume / 2000.0);
        for (std::size_t i = 0; i < 64; ++i) {
            ASSERT_NEAR(out[2 * i], S16(data, i) * gain, 1.0) << "volume " << volume;
        }
        buffer->Release();
    }
}

TEST_F(MixerTest, VolumeNeedsTheControlAndARangeOfMinusTenThousandToZero) {
    IDirectSoundBuffer* buffer = Make(Pcm(1, 44100, 8), Bytes(64, 0x80));
    // Volumes above 0 or below -10000 are refused, and a buffer made without DSBCAPS_CTRLVOLUME
    // refuses any volume.
    EXPECT_EQ(buffer->SetVolume(1), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->SetVolume(-10001), DSERR_INVALIDPARAM);
    WAVEFORMATEX format = Pcm(1, 44100, 8);
    DSBUFFERDESC desc{kSoundBufferDescSize, 0, 64, 0, &format};
    IDirectSoundBuffer* plain = nullptr;
    ASSERT_EQ(device->CreateSoundBuffer(&desc, &plain, nullptr), DS_OK);
    EXPECT_EQ(plain->SetVolume(-100), DSERR_CONTROLUNAVAIL);
    plain->Release();
    buffer->Release();
}

TEST_F(MixerTest, VoicesAddUpSampleForSample) {
    // Loud, but the sum stays within the output limiter's threshold, where nothing is changed.
    Bytes loud;
    // Each byte pair is 0x4000 = 16384. The sum with the other pattern is expected bit for bit,
    // with no limiting.
    for (int i = 0; i < 32; ++i) loud.push_back(0x00), loud.push_back(0x40);  // 16384
    IDirectSoundBuffer* a = Make(Pcm(1, 44100, 16), loud);
    IDirectSoundBuffer* b = Make(Pcm(1, 44100, 16), Pattern16(32));
    a->Play(0, 0, 0);
    b->Play(0, 0, 0);
    const auto out = Host().PullAudio(32);
    const Bytes other = Pattern16(32);
    for (std::size_t i = 0; i < 32; ++i) ASSERT_EQ(out[2 * i], 16384 + S16(other, i)) << i;
    a->Release();
    b->Release();
}

TEST_F(MixerTest, DuplicatesShareSamplesKeepTheirOwnStateAndGoOnceTheyHavePlayedOut) {
    const Bytes data = Pattern8(1000);
    IDirectSoundBuffer* original = Make(Pcm(1, 44100, 8), data);
    ASSERT_EQ(original->SetVolume(-600), DS_OK);
    original->Play(0, 0, 0);
    Host().PullAudio(400);

    IDirectSoundBuffer* second = nullptr;
    // A duplicate starts stopped at position 0 and carries the original's volume of -600, whatever
    // position the original has reached.
    ASSERT_EQ(device->DuplicateSoundBuffer(original, &second), DS_OK);
    EXPECT_EQ(Status(second), 0u);
    EXPECT_EQ(Cursor(second), 0u);
    LONG volume = 0;
    second->GetVolume(&volume);
    EXPECT_EQ(volume, -600);
    // A change through the original's lock is heard from the duplicate: the samples are one.
    void* p = nullptr;
    DWORD n = 0;
    ASSERT_EQ(original->Lock(0, 1, &p, &n, nullptr, nullptr, 0), DS_OK);
    // The original's first byte becomes 0xFF. The duplicate's first output is then
    // 127*256*10^-0.3, about 16294, which shows both buffers read the same samples.
    static_cast<std::uint8_t*>(p)[0] = 0xFF;
    ASSERT_EQ(original->Unlock(p, n, nullptr, 0), DS_OK);
    original->Stop();
    ASSERT_EQ(second->Play(0, 0, 0), DS_OK);
    const auto out = Host().PullAudio(1);
    EXPECT_NEAR(out[0], 0x7F * 256 * std::pow(10.0, -0.3), 1.0);
    EXPECT_EQ(Cursor(original), 400u);
    EXPECT_EQ(device->DuplicateCount(), 1);

    // Not cut off early: still there one frame before its end, gone after it.
    Host().PullAudio(998);
    EXPECT_EQ(device->DuplicateCount(), 1);
    Host().PullAudio(1);
    EXPECT_EQ(device->DuplicateCount(), 0);
    EXPECT_EQ(device->VoiceCount(), 1);
    EXPECT_EQ(Cursor(original), 400u);
    original->Release();
}

// 16-bit samples as the bytes of a buffer.
Bytes Samples16(const std::vector<std::int16_t>& samples) {
    // Copies the samples as they lie in memory, which gives the buffer native-order 16-bit bytes.
    Bytes out(samples.size() * 2);
    std::memcpy(out.data(), samples.data(), out.size());
    return out;
}

TEST_F(MixerTest, QuietMixesPassBitForBitUpToTheThreshold) {
    const int t = platform::OutputLimiter::kThreshold;
    struct Case {
        const char* what;
        std::vector<std::vector<std::int16_t>> voices;
    };
    const Case cases[] = {
        {"one voice at the threshold both ways", {{static_cast<std::int16_t>(t), -t, 0, 5}}},
        {"two voices that add up to the threshold exactly",
         {{20000, -20000, 16000}, {static_cast<std::int16_t>(t - 20000), -(t - 20000), 16512}}},
        {"three tones well inside it",
         {Tone(4096, 220, 9000), Tone(4096, 330, 9000, 1), Tone(4096, 1000, 9000, 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t longest = 0;
        for (const auto& v : c.voices) {
            Make(Pcm(1, 44100, 16), Samples16(v))->Play(0, 0, 0);
            longest = std::max(longest, v.size());
        }
        const auto out = Host().PullAudio(static_cast<int>(longest));
        for (std::size_t i = 0; i < longest; ++i) {
            int sum = 0;
            // A voice shorter than the pull adds nothing after its end. The expected sum is the
            // plain integer sum, the same on both sides because every voice is mono.
            for (const auto& v : c.voices) sum += i < v.size() ? v[i] : 0;
            ASSERT_EQ(out[2 * i], sum) << i;
            ASSERT_EQ(out[2 * i + 1], sum) << i;
        }
    }
}

TEST_F(MixerTest, AStormOfAHundredFullScaleVoicesNeverReachesTheRailsAndStaysLoud) {
    // A hundred loud voices at several rates, started a few milliseconds apart, as the sounds
    // of a long fight pile up: square waves at full scale, both rails included.
    const int rates[] = {11025, 22050, 44100, 48000};
    for (int v = 0; v < 100; ++v) {
        std::vector<std::int16_t> square(8000);
        // Each voice has a different half-period (20 to 119 samples) and one of four rates in
        // turn. The pull of 150 frames between starts spreads the start times out.
        const int half = 20 + v;
        for (std::size_t i = 0; i < square.size(); ++i) {
            square[i] = (i / half) % 2 == 0 ? 32767 : -32768;
        }
        Make(Pcm(1, static_cast<DWORD>(rates[v % 4]), 16), Samples16(square))
            ->Play(0, 0, DSBPLAY_LOOPING);
        Host().PullAudio(150);
    }
    // One second of the full storm. Every sample must stay within the limiter's threshold, and the
    // RMS level must stay above 8000.
    const auto out = Host().PullAudio(44100);
    double energy = 0;
    for (std::int16_t s : out) {
        ASSERT_LE(std::abs(static_cast<int>(s)), platform::OutputLimiter::kThreshold);
        energy += static_cast<double>(s) * s;
    }
    // Turned down, not silenced: the storm is still heard loud (its peaks set the gain, and
    // they stand well above its average level).
    EXPECT_GT(std::sqrt(energy / static_cast<double>(out.size())), 8000.0);
}

TEST_F(MixerTest, AtTheLimitOfLiveDuplicatesTheNewestTakesTheOldestOnesPlace) {
    IDirectSoundBuffer* boom = Make(Pcm(1, 44100, 8), Pattern8(1000));
    IDirectSoundBuffer* shot = Make(Pcm(1, 44100, 8), Pattern8(3000));
    // Silent, and so its duplicates: the output limiter stays out of the way of the check of
    // what is heard below.
    boom->SetVolume(DSBVOLUME_MIN);
    boom->Play(0, 0, 0);
    std::vector<IDirectSoundBuffer*> voices;
    // The duplicates start 100 frames apart, so the first one made is the furthest into its sound.
    for (int i = 0; i < kMaxLiveDuplicates; ++i) {
        IDirectSoundBuffer* second = nullptr;
        ASSERT_EQ(device->DuplicateSoundBuffer(boom, &second), DS_OK) << i;
        ASSERT_EQ(second->Play(0, 0, 0), DS_OK);
        voices.push_back(second);
        Host().PullAudio(100);  // fired faster than it plays out
    }
    // One more, asked for on the sound or on one of its duplicates: made and heard, and the
    // oldest duplicate (the first made, furthest into its sound) ends in its place.
    for (IDirectSoundBuffer* original : {boom, voices.back()}) {
        IDirectSoundBuffer* newest = nullptr;
        ASSERT_EQ(device->DuplicateSoundBuffer(original, &newest), DS_OK);
        ASSERT_EQ(newest->Play(0, 0, 0), DS_OK);
        voices.push_back(newest);
        // Dropping the first entry mirrors the device freeing the oldest duplicate, so the vector
        // holds only live duplicates and the freed pointer is never touched again.
        voices.erase(voices.begin());  // freed by the device
        EXPECT_EQ(device->DuplicateCount(), kMaxLiveDuplicates);
        for (IDirectSoundBuffer* voice : voices) {
            DWORD status = 0;
            voice->GetStatus(&status);
            EXPECT_EQ(status, DSBSTATUS_PLAYING) << "every younger duplicate sounds on";
        }
    }
    // The newest is in the mix, heard from its first sample on (at half level, below the
    // output limiter's reach).
    voices.back()->SetVolume(-600);
    const auto heard = Host().PullAudio(10);
    const Bytes start = Pattern8(10);
    for (std::size_t i = 0; i < start.size(); ++i) {
        // The expected sample scales the centred 16-bit value by GainForVolume(-600). Adding 32768
        // before the shift by 16 rounds the product to the nearest whole sample.
        EXPECT_EQ(heard[2 * i], ((start[i] - 128) * 256 * GainForVolume(-600) + 32768) >> 16) << i;
    }
    // Another sound has its own allowance and takes nobody's place.
    IDirectSoundBuffer* other = nullptr;
    ASSERT_EQ(device->DuplicateSoundBuffer(shot, &other), DS_OK);
    // A duplicate of a different sound raises the total above the limit instead of replacing one
    // of boom's duplicates.
    EXPECT_EQ(device->DuplicateCount(), kMaxLiveDuplicates + 1);
    boom->Release();
    shot->Release();
}

TEST_F(MixerTest, DuplicatesThatPlayOutAreFreedByTheCallerNotByTheAudioPull) {
    IDirectSoundBuffer* boom = Make(Pcm(1, 44100, 8), Pattern8(500));
    for (int i = 0; i < 3; ++i) {
        IDirectSoundBuffer* second = nullptr;
        ASSERT_EQ(device->DuplicateSoundBuffer(boom, &second), DS_OK);
        second->Play(0, 0, 0);
    }
    std::vector<std::int16_t> out(2 * 1024);
    // This first render runs before the measured one, so any buffers the output makes for itself
    // on first use already exist.
    platform::RenderAudio(out.data(), 1024);  // the output's own buffers are made once, here
    for (int i = 0; i < 3; ++i) {
        // These three 500-byte duplicates all end within the next 1024-frame render.
        IDirectSoundBuffer* second = nullptr;
        ASSERT_EQ(device->DuplicateSoundBuffer(boom, &second), DS_OK);
        second->Play(0, 0, 0);
    }
    // The pull in which they end neither frees nor allocates: the audio thread must not wait
    // on the allocator, which the game thread may hold.
    const std::size_t allocations = allocation_watch::Allocations();
    const std::size_t frees = allocation_watch::Frees();
    platform::RenderAudio(out.data(), 1024);
    EXPECT_EQ(allocation_watch::Allocations(), allocations);
    EXPECT_EQ(allocation_watch::Frees(), frees);
    // The next call of the game's thread frees them.
    EXPECT_EQ(device->DuplicateCount(), 0);
    EXPECT_GT(allocation_watch::Frees(), frees);
    boom->Release();
}

TEST_F(MixerTest, ReleasingTheDeviceFreesEveryBufferAndTakesItOffTheOutput) {
    IDirectSoundBuffer* buffer = Make(Pcm(1, 44100, 8), Pattern8(5000));
    IDirectSoundBuffer* second = nullptr;
    ASSERT_EQ(device->DuplicateSoundBuffer(buffer, &second), DS_OK);
    buffer->Play(0, 0, DSBPLAY_LOOPING);
    second->Play(0, 0, 0);
    // The device goes with a looping buffer and a playing duplicate still in the mix.
    device->Release();  // the sanitizer build sees whether anything is left behind
    device = nullptr;
    // After the release, 256 frames, 512 samples in all, are all silence.
    for (std::int16_t s : Host().PullAudio(256)) ASSERT_EQ(s, 0);
}

TEST_F(MixerTest, LockHandsOutTheRangeWrappingAtTheEndAndUnlockWritesItBack) {
    Bytes data = Pattern8(100);
    IDirectSoundBuffer* buffer = Make(Pcm(1, 44100, 8), data);
    void* p1 = nullptr;
    void* p2 = nullptr;
    DWORD n1 = 0;
    DWORD n2 = 0;
    // Twenty bytes from offset 90 in a 100-byte buffer wrap around: 10 bytes at the end and 10 at
    // the start, handed out through the two pointers.
    ASSERT_EQ(buffer->Lock(90, 20, &p1, &n1, &p2, &n2, 0), DS_OK);
    ASSERT_EQ(n1, 10u);
    ASSERT_EQ(n2, 10u);
    EXPECT_EQ(std::memcmp(p1, data.data() + 90, 10), 0);
    EXPECT_EQ(std::memcmp(p2, data.data(), 10), 0);
    // A second lock while the first is held is refused, and so is an unlock with nothing locked.
    EXPECT_EQ(buffer->Lock(0, 4, &p1, &n1, nullptr, nullptr, 0), DSERR_INVALIDCALL);
    std::memset(p1, 0xC0, n1);
    std::memset(p2, 0x40, n2);
    ASSERT_EQ(buffer->Unlock(p1, n1, p2, n2), DS_OK);
    EXPECT_EQ(buffer->Unlock(p1, n1, p2, n2), DSERR_INVALIDCALL);
    buffer->Play(0, 0, 0);
    const auto out = Host().PullAudio(100);
    // The written bytes are heard where they were written: 0x40 at the start, 0xC0 from 90 on, and
    // the untouched original in between.
    EXPECT_EQ(out[2 * 0], (0x40 - 128) * 256);
    EXPECT_EQ(out[2 * 10], (data[10] - 128) * 256);
    EXPECT_EQ(out[2 * 95], (0xC0 - 128) * 256);

    struct Bad {
        DWORD offset;
        DWORD bytes;
    };
    // Lock refuses an offset at the end of the buffer, a length of zero, and a length over the
    // buffer size.
    for (Bad bad : {Bad{100, 1}, Bad{0, 0}, Bad{0, 101}, Bad{50, 60}}) {
        // {50, 60} wraps, but no second pointer was given for the wrapped part.
        EXPECT_EQ(buffer->Lock(bad.offset, bad.bytes, &p1, &n1, nullptr, nullptr, 0),
                  DSERR_INVALIDPARAM)
            << bad.offset << "+" << bad.bytes;
    }
    buffer->Release();
}

TEST_F(MixerTest, BuffersInFormatsOrSizesTheMixerCannotPlayAreRefused) {
    struct Case {
        WAVEFORMATEX format;
        DWORD bytes;
        DWORD descSize;
        HRESULT expected;
    };
    WAVEFORMATEX wrongBlock = Pcm(2, 22050, 16);
    // A stereo 16-bit block is 4 bytes, so a block size of 2 disagrees with channels*bits/8.
    // Likewise 22050 bytes a second disagrees with 22050 frames of 2 bytes.
    wrongBlock.nBlockAlign = 2;
    WAVEFORMATEX wrongRate = Pcm(1, 22050, 16);
    wrongRate.nAvgBytesPerSec = 22050;
    WAVEFORMATEX floating = Pcm(1, 44100, 16);
    floating.wFormatTag = 3;
    // Refused cases: 24- and 32-bit samples, three channels, rates of 50 and 0 Hz, tag 3, the
    // inconsistent formats above, sizes of 0, 3 and 0x10000000 bytes, and a descriptor size of 24
    // instead of 20.
    const Case cases[] = {
        {Pcm(1, 44100, 24), 300, 20, DSERR_BADFORMAT},
        {Pcm(1, 44100, 32), 400, 20, DSERR_BADFORMAT},
        {Pcm(3, 8000, 16), 600, 20, DSERR_BADFORMAT},
        {Pcm(1, 50, 8), 100, 20, DSERR_BADFORMAT},
        {Pcm(1, 0, 8), 100, 20, DSERR_BADFORMAT},
        {floating, 100, 20, DSERR_BADFORMAT},
        {wrongBlock, 100, 20, DSERR_BADFORMAT},
        {wrongRate, 100, 20, DSERR_BADFORMAT},
        {Pcm(1, 44100, 8), 0, 20, DSERR_INVALIDPARAM},
        {Pcm(1, 44100, 8), 3, 20, DSERR_INVALIDPARAM},
        {Pcm(1, 44100, 8), 0x10000000, 20, DSERR_INVALIDPARAM},
        {Pcm(1, 44100, 8), 100, 24, DSERR_INVALIDPARAM},
    };
    for (const Case& c : cases) {
        WAVEFORMATEX format = c.format;
        DSBUFFERDESC desc{c.descSize, DSBCAPS_CTRLVOLUME, c.bytes, 0, &format};
        IDirectSoundBuffer* buffer = nullptr;
        EXPECT_EQ(device->CreateSoundBuffer(&desc, &buffer, nullptr), c.expected)
            << format.wFormatTag << " " << format.nChannels << "ch " << format.nSamplesPerSec
            << "Hz " << format.wBitsPerSample << "bit, " << c.bytes << " bytes";
        // A refused buffer leaves the out pointer null, and the device holds no voice afterwards.
        EXPECT_EQ(buffer, nullptr);
    }
    EXPECT_EQ(device->VoiceCount(), 0);
}

TEST_F(MixerTest, EveryOperationAnswersAnInjectedFault) {
    IDirectSoundBuffer* buffer = Make(Pcm(1, 44100, 8), Pattern8(64));
    constexpr HRESULT kCode = DSERR_BUFFERLOST;
    void* p = nullptr;
    DWORD n = 0;
    DWORD value = 0;
    LONG volume = 0;
    IDirectSoundBuffer* other = nullptr;
    IDirectSound* second = nullptr;
    WAVEFORMATEX format = Pcm(1, 44100, 8);
    DSBUFFERDESC desc{kSoundBufferDescSize, 0, 64, 0, &format};
    struct Case {
        const char* operation;
        std::function<HRESULT()> call;
    };
    const Case cases[] = {
        {"DirectSoundCreate", [&] { return DirectSoundCreate(nullptr, &second, nullptr); }},
        {"IDirectSound::SetCooperativeLevel",
         [&] { return device->SetCooperativeLevel(nullptr, DSSCL_NORMAL); }},
        {"IDirectSound::CreateSoundBuffer",
         [&] { return device->CreateSoundBuffer(&desc, &other, nullptr); }},
        {"IDirectSound::DuplicateSoundBuffer",
         [&] { return device->DuplicateSoundBuffer(buffer, &other); }},
        {"IDirectSoundBuffer::GetCurrentPosition",
         [&] { return buffer->GetCurrentPosition(&value, &value); }},
        {"IDirectSoundBuffer::GetStatus", [&] { return buffer->GetStatus(&value); }},
        {"IDirectSoundBuffer::Lock",
         [&] { return buffer->Lock(0, 4, &p, &n, nullptr, nullptr, 0); }},
        {"IDirectSoundBuffer::Unlock", [&] { return buffer->Unlock(p, n, nullptr, 0); }},
        {"IDirectSoundBuffer::Play", [&] { return buffer->Play(0, 0, 0); }},
        {"IDirectSoundBuffer::Stop", [&] { return buffer->Stop(); }},
        {"IDirectSoundBuffer::SetVolume", [&] { return buffer->SetVolume(-100); }},
        {"IDirectSoundBuffer::GetVolume", [&] { return buffer->GetVolume(&volume); }},
    };
    for (const Case& c : cases) {
        // Each operation is armed with the code and then called. The call must return exactly that
        // code.
        platform::InjectFault(c.operation, 1, kCode);
        EXPECT_EQ(c.call(), kCode) << c.operation;
    }
    // The faulted calls did nothing: no second device, no new voice, not playing.
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(device->VoiceCount(), 1);
    EXPECT_EQ(Status(buffer), 0u);
    buffer->Release();
}

}  // namespace
