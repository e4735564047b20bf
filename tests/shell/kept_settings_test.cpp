// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The player's settings through the whole program: read before the window opens, applied after
// the start sequence, written at each change on the options page, when the window mode is
// switched and at a normal exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "input/keyboard.h"
#include "menu/sound_options.h"
#include "shell/app.h"
#include "shell/kept_settings.h"
#include "sound/effect_voices.h"
#include "sound/sound_device.h"
#include "support/key_script.h"
#include "support/menu_fixture.h"
#include "support/scoped_folders.h"
#include "support/test_host_fixture.h"

namespace {

class KeptSettingsTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        ResetWindowSystem();
        appActive = 0;
        mainWindow = nullptr;
        inDataFolder_ = std::make_unique<ScopedWorkingDirectory>(TestDataFolder());
    }
    void TearDown() override {
        Host().onKeyRead = nullptr;
        ForgetKeptSettings();
        StopSoundAndMusic();
        ResetVolumes();
        ResetWindowSystem();
        mainWindow = nullptr;
        appActive = 0;
        inDataFolder_.reset();
        HostTest::TearDown();
    }

    void WriteSettings(const std::string& text) { settings.Write(text); }
    std::string Settings() { return ReadWholeFile(settings.path).value_or("(no file)"); }

    // Runs the program until `frames` frames are presented, then closes the window; `atFrame`
    // sees each frame first. Returns the loudest sample heard over the run.
    int RunProgram(int frames, std::function<void(host::TestHost&)> atFrame = nullptr) {
        int loudest = 0;
        Host().framesPresented = 0;
        Host().QueueWindowEvent(host::WindowEventKind::Activated);
        Host().onPresent = [&](host::TestHost& h) {
            h.Advance(16);
            for (std::int16_t sample : h.PullAudio(735))
                loudest = std::max(loudest, std::abs(sample));
            if (atFrame) atFrame(h);
            if (h.framesPresented == frames) h.PostCloseRequest();
        };
        EXPECT_EQ(WinMain(nullptr, nullptr, "", SW_SHOWDEFAULT), 0);
        Host().onPresent = nullptr;
        return loudest;
    }

    // From the game to the options page: the menu, Settings (item 5), the options (item 3).
    static void ToOptionsPage(KeyScript& script) {
        script.Idle(2).Tap(scan::kEscape);
        for (int i = 0; i < 4; ++i) script.Tap(scan::kDown);
        script.Tap(scan::kEnter).Tap(scan::kDown).Tap(scan::kDown).Tap(scan::kEnter);
    }
    // From the Settings page, item 3 goes back to Main and Main item 5 quits; runs the program
    // through `script` to its end.
    void QuitFromTheSettingsPage(KeyScript& script) {
        script.Tap(scan::kDown).Tap(scan::kEnter);
        for (int i = 0; i < 5; ++i) script.Tap(scan::kDown);
        script.Tap(scan::kEnter);
        script.Install(Host());
        Host().QueueWindowEvent(host::WindowEventKind::Activated);
        Host().onPresent = [](host::TestHost& h) { h.Advance(16); };
        EXPECT_EQ(WinMain(nullptr, nullptr, "", SW_SHOWDEFAULT), 0);
        EXPECT_TRUE(script.finished());
        EXPECT_FALSE(script.ranDry());
    }

    ScopedSettingsFolder settings;

  private:
    std::unique_ptr<ScopedWorkingDirectory> inDataFolder_;
};

// Space fires every few frames, so the effects are heard too when they are loud.
void FireNow(host::TestHost& h) {
    if (h.framesPresented % 10 == 1) h.QueueKeyTap(57);
}

TEST_F(KeptSettingsTest, BothVolumesAtSilenceStartTheGameSilent) {
    LoadKeptSettings(std::nullopt);
    EXPECT_GT(RunProgram(40, FireNow), 1000) << "without a settings file the game is heard";
    ForgetKeptSettings();
    StopSoundAndMusic();
    ResetWindowSystem();

    WriteSettings("music_volume = -10000\neffects_volume = -10000\n");
    LoadKeptSettings(std::nullopt);
    EXPECT_EQ(RunProgram(40, FireNow), 0);
    EXPECT_EQ(musicVolume, -10000);
    EXPECT_EQ(soundVolume, -10000);
}

TEST_F(KeptSettingsTest, FireOnLeftCtrlFiresWithLeftCtrlAndNotWithSpace) {
    WriteSettings("key_fire = L CTRL\n");
    // Whether the game's fire flag is up while `key` is held, a few frames after its press.
    const auto fires = [this](std::uint8_t key) {
        bool fired = false;
        RunProgram(8, [key, &fired](host::TestHost& h) {
            if (h.framesPresented == 1) h.QueueKey(key, true);
            if (h.framesPresented == 5) fired = GetKeyBindings()[Fire].state != 0;
            if (h.framesPresented == 7) h.QueueKey(key, false);
        });
        ForgetKeptSettings();
        StopSoundAndMusic();
        ResetWindowSystem();
        return fired;
    };
    LoadKeptSettings(std::nullopt);
    EXPECT_TRUE(fires(29));
    EXPECT_NE(Settings().find("key_fire = L CTRL\n"), std::string::npos) << Settings();
    LoadKeptSettings(std::nullopt);
    EXPECT_FALSE(fires(57)) << "Space fires no more";
    // Without the line, Space fires again.
    WriteSettings("");
    LoadKeptSettings(std::nullopt);
    EXPECT_TRUE(fires(57));
}

TEST_F(KeptSettingsTest, AMusicSourceGoesThroughTheOptionsPageSwitch) {
    WriteSettings("music_source = midi\nmusic_volume = -500\n");
    LoadKeptSettings(std::nullopt);
    RunProgram(3, [](host::TestHost& h) {
        if (h.framesPresented == 1) {
            EXPECT_EQ(currentSoundSystem, Midi);
        }
    });
    EXPECT_EQ(musicVolume, -500);
}

TEST_F(KeptSettingsTest, GarbageStartsWithTheDefaultsAndOneWarningLine) {
    WriteSettings(
        "\x7f"
        "ELF\x02\x01\x01\n\x00\x00\x00=\x01\nmusic_volume = -1000 please\n");
    ::testing::internal::CaptureStderr();
    LoadKeptSettings(std::nullopt);
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    EXPECT_NE(warnings.find(settings.path + ":1:"), std::string::npos) << warnings;
    RunProgram(3);
    EXPECT_EQ(musicVolume, 0);
    EXPECT_EQ(soundVolume, 0);
    EXPECT_EQ(currentSoundSystem, Wav);
    EXPECT_TRUE(Host().fullscreen);
}

TEST_F(KeptSettingsTest, TheCommandLineThenTheEnvironmentThenTheFileChooseTheWindowMode) {
    const struct {
        const char* file;
        const char* environment;
        std::optional<bool> commandLine;
        bool fullscreen;
    } cases[] = {
        {"", nullptr, std::nullopt, true},
        {"fullscreen = false\n", nullptr, std::nullopt, false},
        {"fullscreen = true\n", "1", std::nullopt, false},
        {"fullscreen = false\n", "0", std::nullopt, false},
        {"fullscreen = true\n", "1", true, true},
        {"fullscreen = true\n", nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) +
                     " BRAKMOOR_WINDOWED=" + (c.environment ? c.environment : "(unset)"));
        WriteSettings(c.file);
        ScopedEnvironment environment("BRAKMOOR_WINDOWED", c.environment);
        Host().fullscreen = !c.fullscreen;
        LoadKeptSettings(c.commandLine);
        EXPECT_EQ(Host().fullscreen, c.fullscreen);
        // A window for one run does not change what the file keeps.
        SaveKeptSettings();
        EXPECT_NE(Settings().find(c.file), std::string::npos) << Settings();
        ForgetKeptSettings();
    }
}

TEST_F(KeptSettingsTest, SwitchingTheWindowModeIsWrittenAtOnce) {
    WriteSettings("# mine\nfullscreen = true\n");
    LoadKeptSettings(std::nullopt);
    RunProgram(6, [this](host::TestHost& h) {
        if (h.framesPresented == 2) {
            h.QueueWindowEvent(host::WindowEventKind::ModeChanged, false);
        }
        if (h.framesPresented == 4) {
            EXPECT_NE(Settings().find("# mine\nfullscreen = false\n"), std::string::npos)
                << Settings();
        }
    });
}

TEST_F(KeptSettingsTest, ANormalExitWritesTheCurrentSettings) {
    LoadKeptSettings(std::nullopt);
    RunProgram(4, [this](host::TestHost& h) {
        if (h.framesPresented == 2) musicVolume = -700;
        EXPECT_EQ(Settings(), "(no file)") << "nothing is written before the exit";
    });
    EXPECT_NE(Settings().find("music_volume = -700\n"), std::string::npos) << Settings();
}

TEST_F(KeptSettingsTest, TurningTheMusicDownAndQuittingThroughTheMenuKeepsTheNewVolume) {
    WriteSettings("music_volume = -50\n");
    LoadKeptSettings(std::nullopt);
    KeyScript script;
    ToOptionsPage(script);
    // On the options page: the music bar one step down, then back to the Settings page.
    script.Tap(scan::kLeft).Tap(scan::kEscape);
    script.Then([this] {
        EXPECT_NE(Settings().find("music_volume = -100\n"), std::string::npos)
            << "written as the options page closed: " << Settings();
    });
    QuitFromTheSettingsPage(script);
    const std::string written = Settings();
    EXPECT_EQ(written.substr(0, written.find("soundfont")),
              "music_volume = -100\neffects_volume = 0\nmusic_source = wav\nfullscreen = true\n");
}

TEST_F(KeptSettingsTest, EachChangeOnTheOptionsPageIsInTheFileAtOnceAndIsWhatIsHeard) {
    WriteSettings("music_volume = -50\neffects_volume = -10000\n");
    LoadKeptSettings(std::nullopt);
    KeyScript script;
    ToOptionsPage(script);
    // On the options page, still open: the music bar one step down, then CD confirmed.
    script.Tap(scan::kLeft).Then([this] {
        EXPECT_NE(Settings().find("music_volume = -100\n"), std::string::npos) << Settings();
    });
    script.Tap(scan::kDown).Tap(scan::kDown).Tap(scan::kRight).Tap(scan::kEnter).Then([this] {
        ASSERT_EQ(currentSoundSystem, Cd);
        EXPECT_NE(Settings().find("music_source = cd\n"), std::string::npos) << Settings();
        EXPECT_NE(Settings().find("effects_volume = -10000\n"), std::string::npos) << Settings();
        // The device made again for the new source plays the effects at the stored level.
        LONG volume = 0;
        dsGetSound(SFX_FIRE)->GetVolume(&volume);
        EXPECT_EQ(volume, -10000);
    });
    script.Tap(scan::kEscape);
    QuitFromTheSettingsPage(script);
}

}  // namespace
