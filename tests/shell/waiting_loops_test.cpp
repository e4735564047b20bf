// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The whole program, started as WinMain starts it, in the loops where it waits for the player:
// the pause, the menu, the key test, the options page and the CD's start-up. Each sleeps until
// a key comes instead of reading the keyboard over and over, and a close request that arrives
// in any of them ends the game at once through the normal stop, settings saved. While the
// window is in the background the music stands still and goes on where it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "menu/sound_options.h"
#include "platform/engine/audio_output.h"
#include "platform/winapi/window.h"
#include "shell/app.h"
#include "shell/kept_settings.h"
#include "sound/sound_device.h"
#include "sound/sound_state.h"
#include "sound/wave_loader.h"
#include "support/key_script.h"
#include "support/music_players.h"
#include "support/scoped_folders.h"
#include "support/scratch_folder.h"
#include "support/test_host_fixture.h"
#include "util/scan_codes.h"

namespace {

constexpr std::uint32_t kFrameMs = 16;

class WaitingLoopsTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        platform::ShutdownAudioOutput();
        ResetWindowSystem();
        ForgetMusicPlayers();
        appActive = 0;
        mainWindow = nullptr;
        folder_ = NewScratchFolder("waiting");
    }
    void TearDown() override {
        Host().onKeyRead = nullptr;
        Host().onPresent = nullptr;
        Host().onWaitForEvents = nullptr;
        Host().onWaitWindowEvent = nullptr;
        Host().onClockRead = nullptr;
        ForgetKeptSettings();
        ForgetMusicPlayers();
        platform::ShutdownAudioOutput();
        currentSoundSystem = Wav;
        ResetVolumes();
        ResetWindowSystem();
        mainWindow = nullptr;
        appActive = 0;
        inFolder_.reset();
        HostTest::TearDown();
    }

    // The game's data in the working folder; the disc only when `withDisc`.
    void EnterGameFolder(bool withDisc) {
        for (const char* data : {"grp", "sfx", "cd"}) {
            if (!withDisc && std::string(data) == "cd") continue;
            std::filesystem::create_directory_symlink(std::filesystem::path(RunDir()) / data,
                                                      folder_ / data);
        }
        inFolder_ = std::make_unique<ScopedWorkingDirectory>(folder_.string());
    }

    // Runs the program with its kept settings until it ends; the frames go by 16 ms apart, and
    // after two frames `keys` are tapped, one key read down and the next up. `onRead` sees
    // every key read after the script's. Returns the status.
    int RunProgram(const std::vector<std::uint8_t>& keys,
                   const std::function<void(host::TestHost&)>& onRead = nullptr) {
        Host().keyEvents.clear();
        Host().windowEvents.clear();
        Host().framesPresented = 0;
        script_ = std::make_unique<KeyScript>();
        script_->Idle(2);
        for (std::uint8_t key : keys) script_->Tap(key);
        script_->Install(Host());
        if (onRead) {
            const auto scripted = Host().onKeyRead;
            Host().onKeyRead = [this, scripted, onRead](host::TestHost& h) {
                if (script_->Empty()) {
                    onRead(h);
                } else {
                    scripted(h);
                }
            };
        }
        LoadKeptSettings(std::nullopt);
        Host().QueueWindowEvent(host::WindowEventKind::Activated);
        Host().onPresent = [](host::TestHost& h) { h.Advance(kFrameMs); };
        return WinMain(nullptr, nullptr, "", SW_SHOWDEFAULT);
    }
    // True once every scripted key has been handed out.
    bool Inside() const { return script_ != nullptr && script_->Empty(); }

    bool SettingsWritten() const { return std::filesystem::exists(settings_.path); }

    ScopedSettingsFolder settings_;

  private:
    std::unique_ptr<KeyScript> script_;
    std::filesystem::path folder_;
    std::unique_ptr<ScopedWorkingDirectory> inFolder_;
};

// The keys that lead from the game into each waiting loop. In the menu the fourth item below
// the first opens the settings, whose first item is the key test and third the options page.
struct Loop {
    const char* name;
    std::vector<std::uint8_t> keys;
};

const std::vector<Loop>& WaitingLoops() {
    static const std::vector<Loop> loops = {
        {"pause", {scan::kP}},
        {"menu", {scan::kEscape}},
        {"key test",
         {scan::kEscape, scan::kDown, scan::kDown, scan::kDown, scan::kDown, scan::kEnter,
          scan::kEnter}},
        {"options page",
         {scan::kEscape, scan::kDown, scan::kDown, scan::kDown, scan::kDown, scan::kEnter,
          scan::kDown, scan::kDown, scan::kEnter}},
    };
    return loops;
}

TEST_F(WaitingLoopsTest, EveryWaitingLoopSleepsUntilAKeyComes) {
    EnterGameFolder(true);
    for (const Loop& loop : WaitingLoops()) {
        SCOPED_TRACE(loop.name);
        // Once inside, the player waits ten seconds; then the window is closed.
        int readsInside = 0;
        std::uint32_t closeAt = 0;
        auto countRead = [&](host::TestHost& h) {
            if (closeAt == 0) closeAt = h.now + 10000;
            ++readsInside;
            if (h.now >= closeAt) {
                closeAt = ~0u;
                h.QueueWindowEvent(host::WindowEventKind::CloseRequested);
            }
            // A loop that never sleeps never sees the clock move, nor perhaps the close: let
            // ESCAPE and P get it out, so that the test fails instead of hanging.
            if (readsInside >= 100000)
                h.QueueKeyTap(readsInside % 2 == 0 ? scan::kEscape : scan::kP);
        };
        const std::uint32_t waitedBefore = Host().totalWaitedMs;
        EXPECT_EQ(RunProgram(loop.keys, countRead), 0);
        // Ten seconds in a loop that wakes at least every 100 ms, and otherwise sleeps.
        EXPECT_LE(readsInside, 10000 / 75 + 10);
        EXPECT_GE(Host().totalWaitedMs - waitedBefore, 9900u);
        ForgetKeptSettings();
        ResetWindowSystem();
    }
}

TEST_F(WaitingLoopsTest, ACloseRequestInAnyWaitingLoopEndsTheGameAtOnceAndSavesTheSettings) {
    EnterGameFolder(true);
    for (const Loop& loop : WaitingLoops()) {
        SCOPED_TRACE(loop.name);
        std::filesystem::remove(settings_.path);
        // The close comes at the first wait inside the loop, when the way there is done.
        int framesAtClose = -1;
        std::uint32_t closedAt = 0;
        Host().onWaitForEvents = [&](host::TestHost& h) {
            if (framesAtClose >= 0 || !Inside()) return;
            framesAtClose = h.framesPresented;
            closedAt = h.now;
            h.QueueWindowEvent(host::WindowEventKind::CloseRequested);
        };
        EXPECT_EQ(RunProgram(loop.keys), 0);
        ASSERT_GE(framesAtClose, 0) << "the loop never waited";
        // The frame the loop ran in ends (a menu shows its page once more on the way out), and
        // the game closes: no further frame is played.
        EXPECT_LE(Host().framesPresented - framesAtClose, 2);
        EXPECT_LE(Host().now - closedAt, 500u);
        EXPECT_TRUE(SettingsWritten());
        EXPECT_EQ(soundDevice, nullptr) << "the stop sequence did not close the sound";
        ForgetKeptSettings();
        ResetWindowSystem();
        ForgetMusicPlayers();
    }
}

TEST_F(WaitingLoopsTest, ACloseRequestEndsTheWaitForADisc) {
    // The kept source is the CD, and there is no disc: the start-up waits up to a minute and a
    // half for one.
    EnterGameFolder(false);
    settings_.Write("music_source = cd\n");
    bool closed = false;
    std::uint32_t closedAt = 0;
    Host().onClockRead = [&](host::TestHost& h) {
        if (closed || h.totalSleptMs < 2000) return;
        closed = true;
        closedAt = h.now;
        h.QueueWindowEvent(host::WindowEventKind::CloseRequested);
    };
    EXPECT_EQ(RunProgram({}), 0);
    ASSERT_TRUE(closed) << "the start-up did not wait";
    EXPECT_LE(Host().now - closedAt, 500u);
    EXPECT_LE(Host().framesPresented, 1);
    EXPECT_TRUE(SettingsWritten());
}

TEST_F(WaitingLoopsTest, InTheBackgroundTheMusicStandsStillAndGoesOnWhereItWas) {
    EnterGameFolder(true);
    DWORD before = 0;
    DWORD during = 0;
    DWORD after = 0;
    DWORD size = 0;
    auto position = [&size] {
        size = musicStream->desc.dwBufferBytes;
        DWORD play = 0;
        musicStream->buffer->GetCurrentPosition(&play, nullptr);
        return play;
    };
    // Frame 10 sends the window to the background; the program waits there while the sound
    // device plays on for three seconds, then the window comes back; frame 20 closes it.
    Host().onWaitWindowEvent = [&](host::TestHost& h) {
        before = position();
        for (int i = 0; i < 30; ++i) h.PullAudio(4410);
        during = position();
        h.QueueWindowEvent(host::WindowEventKind::Activated);
    };
    LoadKeptSettings(std::nullopt);
    Host().QueueWindowEvent(host::WindowEventKind::Activated);
    Host().onPresent = [&](host::TestHost& h) {
        h.Advance(kFrameMs);
        h.PullAudio(705);
        if (h.framesPresented == 10) h.QueueWindowEvent(host::WindowEventKind::Deactivated);
        if (h.framesPresented == 11) after = position();
        if (h.framesPresented == 20) h.PostCloseRequest();
    };
    EXPECT_EQ(WinMain(nullptr, nullptr, "", SW_SHOWDEFAULT), 0);
    EXPECT_EQ(during, before) << "the music played on in the background";
    // Back in front, it goes on from there: a frame's worth further, not seconds.
    ASSERT_GT(size, 0u);
    EXPECT_NE(after, before);
    EXPECT_LT((after + size - before) % size, size / 8);
}

}  // namespace
