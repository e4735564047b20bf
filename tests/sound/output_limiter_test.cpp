// The limiter at the end of the audio output: quiet mixes pass bit for bit, a storm of
// full-scale voices never reaches the rails, and one loud sound is turned down without ripple
// and let go smoothly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/engine/audio_output.h"
#include "platform/engine/output_limiter.h"
#include "platform/winapi/dsound.h"
#include "sound_fixture.h"

namespace {

using platform::OutputLimiter;

constexpr double kTwoPi = 6.283185307179586;

class LimiterTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        platform::ShutdownAudioOutput();
        ASSERT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DS_OK);
    }
    void TearDown() override {
        for (IDirectSoundBuffer* b : buffers) b->Release();
        device->Release();
        platform::ShutdownAudioOutput();
        HostTest::TearDown();
    }

    // A 16-bit mono voice at the output rate holding `samples`, playing from `start`.
    void Voice(const std::vector<std::int16_t>& samples, DWORD rate = 44100, DWORD flags = 0) {
        WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, rate, rate * 2, 2, 16, 0};
        DSBUFFERDESC desc{kSoundBufferDescSize, DSBCAPS_CTRLVOLUME,
                          static_cast<DWORD>(samples.size() * 2), 0, &format};
        IDirectSoundBuffer* buffer = nullptr;
        ASSERT_EQ(device->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
        void* p = nullptr;
        DWORD n = 0;
        ASSERT_EQ(buffer->Lock(0, desc.dwBufferBytes, &p, &n, nullptr, nullptr, 0), DS_OK);
        std::memcpy(p, samples.data(), n);
        ASSERT_EQ(buffer->Unlock(p, n, nullptr, 0), DS_OK);
        ASSERT_EQ(buffer->Play(0, 0, flags), DS_OK);
        buffers.push_back(buffer);
    }

    IDirectSound* device = nullptr;
    std::vector<IDirectSoundBuffer*> buffers;
};

std::vector<std::int16_t> Sine(int frames, double hz, double amplitude, double phase = 0) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        out[i] = static_cast<std::int16_t>(
            std::lround(amplitude * std::sin(kTwoPi * hz * i / 44100.0 + phase)));
    }
    return out;
}

TEST_F(LimiterTest, QuietMixesPassBitForBitUpToTheThreshold) {
    const int t = OutputLimiter::kThreshold;
    struct Case {
        const char* what;
        std::vector<std::vector<std::int16_t>> voices;
    };
    const Case cases[] = {
        {"one voice at the threshold both ways", {{static_cast<std::int16_t>(t), -t, 0, 5}}},
        {"two voices that add up to the threshold exactly",
         {{20000, -20000, 16000}, {static_cast<std::int16_t>(t - 20000), -(t - 20000), 16512}}},
        {"three tones well inside it",
         {Sine(4096, 220, 9000), Sine(4096, 330, 9000, 1), Sine(4096, 1000, 9000, 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t longest = 0;
        for (const auto& v : c.voices) {
            Voice(v);
            longest = std::max(longest, v.size());
        }
        const auto out = Host().PullAudio(static_cast<int>(longest));
        for (std::size_t i = 0; i < longest; ++i) {
            int sum = 0;
            for (const auto& v : c.voices) sum += i < v.size() ? v[i] : 0;
            ASSERT_EQ(out[2 * i], sum) << i;
            ASSERT_EQ(out[2 * i + 1], sum) << i;
        }
    }
}

TEST_F(LimiterTest, AStormOfAHundredFullScaleVoicesNeverReachesTheRailsAndStaysLoud) {
    // A hundred loud voices at several rates, started a few milliseconds apart, as the sounds
    // of a long fight pile up: square waves at full scale, both rails included.
    const int rates[] = {11025, 22050, 44100, 48000};
    for (int v = 0; v < 100; ++v) {
        std::vector<std::int16_t> square(8000);
        const int half = 20 + v;
        for (std::size_t i = 0; i < square.size(); ++i) {
            square[i] = (i / half) % 2 == 0 ? 32767 : -32768;
        }
        Voice(square, static_cast<DWORD>(rates[v % 4]), DSBPLAY_LOOPING);
        Host().PullAudio(150);
    }
    const auto out = Host().PullAudio(44100);
    double energy = 0;
    for (std::int16_t s : out) {
        ASSERT_LE(std::abs(static_cast<int>(s)), OutputLimiter::kThreshold);
        energy += static_cast<double>(s) * s;
    }
    // Turned down, not silenced: the storm is still heard loud (its peaks set the gain, and
    // they stand well above its average level).
    EXPECT_GT(std::sqrt(energy / static_cast<double>(out.size())), 8000.0);
}

TEST(OutputLimiterTest, ALoudToneIsTurnedDownWithoutRippleAndLetGoSmoothly) {
    // Quiet music throughout; from 0.1 s to 0.6 s an 80 Hz explosion at twice full scale.
    constexpr int kFrames = 2 * 44100;
    constexpr int kLoudFrom = 4410;
    constexpr int kLoudTo = 26460;
    const auto music = Sine(kFrames, 440, 8000);
    std::vector<std::int32_t> mix(2 * kFrames);
    for (int i = 0; i < kFrames; ++i) {
        double s = music[i];
        if (i >= kLoudFrom && i < kLoudTo)
            s += 65000 * std::sin(kTwoPi * 80 * (i - kLoudFrom) / 44100.0);
        mix[2 * i] = static_cast<std::int32_t>(std::lround(s));
        mix[2 * i + 1] = static_cast<std::int32_t>(std::lround(-s));
    }
    OutputLimiter limiter;
    std::vector<std::int16_t> out(2 * kFrames);
    std::vector<float> gain(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        limiter.Process(&mix[2 * i], &out[2 * i], 1);
        gain[i] = limiter.Gain();
    }
    for (std::int16_t s : out) ASSERT_LE(std::abs(static_cast<int>(s)), OutputLimiter::kThreshold);

    // Before the explosion: untouched.
    for (int i = 0; i < 2 * kLoudFrom; ++i) ASSERT_EQ(out[i], mix[i]) << i;
    // Once its first cycle has passed the gain holds still while it lasts: no pumping with the
    // wave, and no more reduction than the loudest frames need.
    const auto [low, high] =
        std::minmax_element(gain.begin() + kLoudFrom + 600, gain.begin() + kLoudTo);
    EXPECT_LT(*high / *low, 1.005f);
    EXPECT_NEAR(*low, OutputLimiter::kThreshold / 73000.0, 0.02);
    // Let go smoothly: no jump upwards anywhere (a click), all the way back to no reduction.
    float largestRise = 0;
    for (int i = 1; i < kFrames; ++i) largestRise = std::max(largestRise, gain[i] - gain[i - 1]);
    EXPECT_LT(largestRise, 0.001f);
    const auto recovered = std::find(gain.begin() + kLoudTo, gain.end(), 1.0f) - gain.begin();
    EXPECT_LT(recovered, kLoudTo + 44100);
    // From then on the music passes bit for bit again.
    for (auto i = 2 * recovered; i < 2 * kFrames; ++i) ASSERT_EQ(out[i], mix[i]) << i;
}

}  // namespace
