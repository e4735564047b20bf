// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// An hour of play on the scripted host, through the program's own start, frame and stop
// sequences, in a copy of the run folder: random steering, held fire and thrust, pauses (with
// a screenshot key that must write nothing), screenshots, the menu opened and closed, the key
// test, volume changes, and the music moved between every pair of sources on the options page.
// The audio output is pulled along with the clock, as the sound card would, so effect voices
// end and free themselves. After every frame: the drawing list holds exactly the live
// entities and stays small, the effect voices sounding twice stay few, and the resident set of
// the process (measured in the build without sanitizers) does not grow once every source has
// played. Under the sanitizers the same session shows no memory fault and, at exit, no leak.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>

#include "game/game_state.h"
#include "graphics/sprite_sheets.h"
#include "menu/sound_options.h"
#include "music/cd_audio.h"
#include "music/midi_music.h"
#include "platform/winapi/dsound.h"
#include "shell/app.h"
#include "sound/sound_device.h"
#include "support/key_script.h"
#include "support/scratch_folder.h"
#include "support/test_host_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define BRAKMOOR_SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRAKMOOR_SOAK_SANITIZED 1
#endif
#endif

namespace {

namespace fs = std::filesystem;
using namespace scan;

// Time the game itself runs, frame steps only; the pauses and the menu come on top.
constexpr std::uint32_t kPlayMs = 60u * 60u * 1000u;
// Every source gets about this long before the options page moves the music on.
constexpr std::uint32_t kSourceMs = 5u * 60u * 1000u;
// Twelve rocks at most (a wave broken down to its small ones), the ship, the shots of a second
// of held fire and the explosions still burning (a ship replaced on top of a rock adds one in
// every frame): a list far beyond this is a leak of sprites.
constexpr std::size_t kMaxRenderNodes = 160;
// A second voice is freed once it has played, so the voices sounding at once are the effects
// started within the last explosion's length (under two seconds). A ship replaced on top of a
// rock explodes again in every frame, which makes that a few dozen; voices that are never
// freed pass any bound within minutes. The pauses check the sharp form: none left at rest.
constexpr int kMaxDuplicateVoices = 160;
// Growth of the resident set allowed between the moment every music source has played once
// and the end of the session: far below what an hour of leaked frames, voices or players
// would add, above the allocator's own drift.
constexpr long kMaxResidentGrowthKb = 4 * 1024;
constexpr std::uintmax_t kScreenshotBytes = 54 + 640 * 480 * 3;

// Resident set size of this process in kilobytes, from /proc/self/statm.
long ResidentKb() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::size_t Count(const ObjectList& list) {
    std::size_t n = 0;
    for (const ObjectNode* node = list.head; node != nullptr; node = node->next) ++n;
    return n;
}

class SoakSessionTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        // A copy of the run folder: the session writes screenshots there.
        folder_ = NewScratchFolder("soak");
        for (const char* part : {"grp", "sfx", "cd"}) {
            fs::copy(fs::path(RunDir()) / part, folder_ / part, fs::copy_options::recursive);
        }
        inFolder_ = std::make_unique<ScopedWorkingDirectory>(folder_.string());
        OpenMainWindow();
    }
    void TearDown() override {
        CloseMainWindow();
        inFolder_.reset();
        fs::remove_all(folder_);
        HostTest::TearDown();
    }

    // Pulls the audio output up to the host's clock, as the sound card does in real time.
    void PullAudioToNow() {
        const std::uint64_t due = static_cast<std::uint64_t>(Host().now) * host::kAudioRate / 1000;
        while (pulledFrames_ < due) {
            const int frames = static_cast<int>(std::min<std::uint64_t>(due - pulledFrames_, 2048));
            Host().PullAudio(frames);
            pulledFrames_ += static_cast<std::uint64_t>(frames);
        }
    }

    // One frame of random play: each steering key changes now and then, fire is held most of
    // the time, and in CD music the track keys are tapped once in a while.
    void PlanPlay(KeyScript& keys) {
        std::uniform_int_distribution<int> percent(0, 99);
        for (std::uint8_t key : {kUp, kLeft, kRight}) {
            if (percent(script_) < 6) {
                keys.IsDown(key) ? keys.Release(key) : keys.Press(key);
            }
        }
        if (percent(script_) < (keys.IsDown(kSpace) ? 2 : 20)) {
            keys.IsDown(kSpace) ? keys.Release(kSpace) : keys.Press(kSpace);
        }
        if (currentSoundSystem == Cd && percent(script_) == 0) {
            keys.Tap(percent(script_) < 50 ? kI : kO);
        }
        if (keys.Empty()) keys.Idle(1, 0);
    }

    // The menu from the game: every held key let go, then ESCAPE.
    static void OpenMenu(KeyScript& keys) { keys.ReleaseAll().Tap(kEscape); }
    static void ToSettings(KeyScript& keys) {
        for (int i = 0; i < 4; ++i) keys.Tap(kDown);
        keys.Tap(kEnter);
    }

    // The options page: a few volume steps on both bars, then the music source moved to
    // `target` and confirmed, back to the menu and out of it.
    void PlanSourceMove(KeyScript& keys, SoundSystem target) {
        std::uniform_int_distribution<int> steps(0, 3);
        OpenMenu(keys);
        ToSettings(keys);
        keys.Tap(kDown).Tap(kDown).Tap(kEnter);
        for (int row = 0; row < 2; ++row) {
            for (int i = steps(script_); i > 0; --i) keys.Tap(kLeft);
            for (int i = steps(script_); i > 0; --i) keys.Tap(kRight);
            keys.Tap(kDown);
        }
        keys.Tap(kLeft).Tap(kLeft);
        for (int i = Wav; i < target; ++i) keys.Tap(kRight);
        keys.Tap(kEnter).Tap(kEscape).Tap(kEscape);
    }

    // Something other than plain play, chosen at random.
    void PlanInterlude(KeyScript& keys) {
        std::uniform_int_distribution<int> choice(0, 9);
        std::uniform_int_distribution<std::uint32_t> seconds(2, 20);
        switch (choice(script_)) {
            case 0:
            case 1:
            case 2:  // a pause of some seconds; a screenshot key pressed in it writes nothing
                keys.Press(kP).Release(kP).Idle(static_cast<int>(seconds(script_)), 1000);
                // Nothing new sounds in a pause and every effect is shorter than two seconds,
                // so by now every second voice has played out and freed itself.
                keys.Then([] { EXPECT_EQ(dsGetDevice()->DuplicateCount(), 0); });
                keys.Tap(kF1).Press(kP).Release(kP);
                expectScreenshot_ = false;
                break;
            case 3:
            case 4:
            case 5:  // a screenshot during play
                keys.Tap(kF1);
                expectScreenshot_ = true;
                break;
            case 6:  // the menu opened, the highlight moved about, and closed
                OpenMenu(keys);
                keys.Tap(kDown).Tap(kDown).Tap(kUp).Idle(3, 500).Tap(kEscape);
                break;
            case 7:  // resumed from the menu's first page
                OpenMenu(keys);
                keys.Tap(kDown).Tap(kEnter);
                break;
            case 8:  // the key test on the settings page, then ESCAPE from there
                OpenMenu(keys);
                ToSettings(keys);
                keys.Press(kEnter).Release(kEnter, 100).Idle(2, 50).Tap(kA).Tap(kEscape);
                break;
            default:  // the menu's settings page and back to its first page
                OpenMenu(keys);
                ToSettings(keys);
                for (int i = 0; i < 3; ++i) keys.Tap(kDown);
                keys.Tap(kEnter).Tap(kEscape);
                break;
        }
    }

    // The drawing list against the game's lists, and the bounds the whole session must keep.
    void CheckWorld() {
        std::size_t nodes = 0;
        for (const SpriteInstance* s = RenderListHead(); s != nullptr; s = s->next) ++nodes;
        const std::size_t rocks = Count(asteroidList);
        ASSERT_EQ(nodes, 1 + rocks + Count(effectList)) << "a drawn sprite without its entity";
        ASSERT_LE(rocks, 12u);
        ASSERT_LE(nodes, kMaxRenderNodes);
        maxNodes_ = std::max(maxNodes_, nodes);
        IDirectSound* device = dsGetDevice();
        ASSERT_NE(device, nullptr) << "effects play with every music source";
        const int duplicates = device->DuplicateCount();
        ASSERT_LE(duplicates, kMaxDuplicateVoices);
        maxDuplicates_ = std::max(maxDuplicates_, duplicates);
    }

    // Exactly the chosen music source is on.
    static void CheckSource(SoundSystem expected) {
        ASSERT_EQ(currentSoundSystem, expected);
        EXPECT_EQ(MidiMusicSnapshot().enabled, expected == Midi);
        EXPECT_EQ(CdAudioSnapshot().enabled, expected == Cd);
    }

    fs::path folder_;
    std::unique_ptr<ScopedWorkingDirectory> inFolder_;
    std::mt19937 script_{20261212};
    std::uint64_t pulledFrames_ = 0;
    bool expectScreenshot_ = false;
    std::size_t maxNodes_ = 0;
    int maxDuplicates_ = 0;
};

TEST_F(SoakSessionTest, AnHourOfPlayKeepsVoicesSpritesAndMemoryBounded) {
    KeyScript keys(Host(), [this] { PullAudioToNow(); });
    AppStartup();
    CheckSource(Wav);

    // Wav to CD, CD to MIDI, MIDI to wave, wave to MIDI, MIDI to CD, CD to wave: every move.
    const SoundSystem tour[] = {Cd, Midi, Wav, Midi, Cd, Wav};
    std::size_t moves = 0;
    SoundSystem pendingCheck = Wav;
    std::uint32_t nextMoveAt = kSourceMs;
    std::uniform_int_distribution<std::uint32_t> frameMs(5, 45);
    std::uniform_int_distribution<int> percent(0, 999);
    long residentAfterTour = 0, residentMax = 0;
    int frames = 0, screenshots = 0;

    const std::uint32_t start = Host().now;
    std::uint32_t playedMs = 0;
    while (playedMs < kPlayMs) {
        if (keys.Empty()) {
            // What the last plan set out to do has happened by now.
            ASSERT_NO_FATAL_FAILURE(CheckSource(pendingCheck)) << "frame " << frames;
            if (expectScreenshot_) {
                ASSERT_TRUE(fs::exists("ScrShot.bmp")) << "frame " << frames;
                EXPECT_EQ(fs::file_size("ScrShot.bmp"), kScreenshotBytes);
                fs::remove("ScrShot.bmp");
                ++screenshots;
            } else {
                ASSERT_FALSE(fs::exists("ScrShot.bmp")) << "a screenshot key in the pause acted";
            }
            expectScreenshot_ = false;
            if (playedMs >= nextMoveAt) {
                pendingCheck = tour[moves % std::size(tour)];
                PlanSourceMove(keys, pendingCheck);
                ++moves;
                nextMoveAt += kSourceMs;
                if (moves == 3) residentAfterTour = ResidentKb();
            } else if (percent(script_) < 4) {
                PlanInterlude(keys);
            } else {
                PlanPlay(keys);
            }
        }
        const std::uint32_t step = frameMs(script_);
        Host().Advance(step);
        playedMs += step;
        PullAudioToNow();
        keys.BeginFrame();
        AppFrame();
        ++frames;
        ASSERT_NO_FATAL_FAILURE(CheckWorld()) << "frame " << frames;
        ASSERT_EQ(keys.DryReads(), 0) << "a loop inside frame " << frames << " did not end";
        if (residentAfterTour > 0 && frames % 2000 == 0) {
            residentMax = std::max(residentMax, ResidentKb());
        }
    }
    while (!keys.Empty()) {  // the last plan plays out
        Host().Advance(16);
        keys.BeginFrame();
        AppFrame();
    }
    const long residentEnd = ResidentKb();

    // Quit through the menu: the fade, then the close request that the message loop handles
    // with the stop sequence.
    OpenMenu(keys);
    for (int i = 0; i < 5; ++i) keys.Tap(kDown);
    keys.Press(kEnter);
    while (!keys.Empty()) {
        Host().Advance(16);
        keys.BeginFrame();
        AppFrame();
    }
    EXPECT_EQ(RunMessageLoop(AppFrame), 0);
    EXPECT_EQ(RenderListHead(), nullptr);
    EXPECT_EQ(dsGetDevice(), nullptr);
    EXPECT_TRUE(Host().messageBoxes.empty());

    EXPECT_GE(moves, std::size(tour)) << "every move between music sources was made";
    RecordProperty("frames", frames);
    RecordProperty("screenshots", screenshots);
    RecordProperty("maxRenderNodes", static_cast<int>(maxNodes_));
    RecordProperty("maxDuplicateVoices", maxDuplicates_);
    std::printf(
        "soak: %u s played in %d frames, %u s in all with pauses and menus; %zu source "
        "moves, %d screenshots, %ld loop reads; at most %zu drawn sprites and %d second "
        "voices; resident %ld kB after the tour, %ld kB max, %ld kB at the end\n",
        playedMs / 1000, frames, (Host().now - start) / 1000, moves, screenshots, keys.ModalReads(),
        maxNodes_, maxDuplicates_, residentAfterTour, residentMax, residentEnd);
#if !defined(BRAKMOOR_SOAK_SANITIZED)
    // The sanitizers' own bookkeeping (freed memory held back to catch late uses) grows by
    // design, so the resident set says something only in the plain build.
    EXPECT_LE(residentEnd - residentAfterTour, kMaxResidentGrowthKb);
    EXPECT_LE(residentMax - residentAfterTour, kMaxResidentGrowthKb);
#endif
}

}  // namespace
