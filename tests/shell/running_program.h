// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The whole program started as WinMain starts it, in a working folder of the test's own that
// holds the generated pictures, sounds and disc: frames run one by one as the test says, with
// the keyboard and the clock scripted on the host.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/frame_clock.h"
#include "game/game_state.h"
#include "game/player_ship.h"
#include "menu/sound_options.h"
#include "platform/engine/audio_output.h"
#include "platform/fault_injection.h"
#include "shell/app.h"
#include "support/music_players.h"
#include "support/scratch_folder.h"
#include "support/test_host_fixture.h"

class RunningProgramTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        platform::ShutdownAudioOutput();
        ForgetMusicPlayers();
        folder_ = NewScratchFolder("program");
        // Screenshots and logs land in the test's folder; the data is the game's own.
        for (const char* data : {"grp", "sfx", "cd"}) {
            std::filesystem::create_directory_symlink(std::filesystem::path(RunDir()) / data,
                                                      folder_ / data);
        }
        inFolder_ = std::make_unique<ScopedWorkingDirectory>(folder_.string());
        OpenMainWindow();
        Host().SetTime(10000);
    }
    void TearDown() override {
        platform::StopOperationTrace();
        Host().onKeyRead = nullptr;
        Host().onPresent = nullptr;
        Host().onClockRead = nullptr;
        AppShutdown();
        ForgetMusicPlayers();
        currentSoundSystem = Wav;
        platform::ShutdownAudioOutput();
        CloseMainWindow();
        inFolder_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        HostTest::TearDown();
    }

    // One pass of the loop while active: `ms` milliseconds after the last, one frame.
    void Frame(std::uint32_t ms) {
        Host().Advance(ms);
        AppFrame();
    }
    // A key goes down or up before the next keyboard poll.
    void Key(std::uint8_t scanCode, bool down) { Host().QueueKey(scanCode, down); }

    // The ship away from where the first wave can reach it in a few frames, so that it lives
    // through them.
    static void ShipOutOfHarm() {
        playerShip->x = 520;
        playerShip->y = 400;
        playerShip->sprite->x = 520;
        playerShip->sprite->y = 400;
    }

    bool InFolder(const char* name) const { return std::filesystem::exists(folder_ / name); }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<ScopedWorkingDirectory> inFolder_;
};

// `trace` with only the calls named in `kept`, in their order.
inline std::vector<std::string> Only(const std::vector<std::string>& trace,
                                     const std::vector<std::string>& kept) {
    std::vector<std::string> out;
    for (const std::string& call : trace) {
        for (const std::string& k : kept) {
            if (call == k) out.push_back(call);
        }
    }
    return out;
}

// The longest front part of `marks` found in `trace` in that order, other calls between them
// allowed: equal to `marks` when they all came in their order.
inline std::vector<std::string> MarksInOrder(const std::vector<std::string>& trace,
                                             const std::vector<std::string>& marks) {
    std::vector<std::string> found;
    for (const std::string& call : trace) {
        if (found.size() < marks.size() && call == marks[found.size()]) found.push_back(call);
    }
    return found;
}
