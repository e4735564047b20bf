// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "menu_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "graphics/display.h"
#include "graphics/sprite_sheets.h"
#include "input/keyboard.h"
#include "menu/menu_screen.h"
#include "menu/sound_options.h"
#include "menu_pictures.h"
#include "music/cd_audio.h"
#include "music/midi_music.h"
#include "platform/fault_injection.h"
#include "platform/winapi/mci.h"
#include "shell/app.h"
#include "sound/sound_device.h"
#include "sound_files.h"
#include "support/scratch_folder.h"

const std::string& TestDataFolder() {
    // The screens are checked against pictures whose every part has a colour of its own. The
    // folder is this process's own, so test processes that run side by side never rewrite the
    // files another one is reading.
    static const std::string folder = [] {
        const std::string path = NewScratchFolder("menu-data").string();
        WriteMenuPictures(path);
        WriteSoundFiles(path);
        return path;
    }();
    return folder;
}

void WindowTest::SetUp() {
    HostTest::SetUp();
    inDataFolder_ = std::make_unique<ScopedWorkingDirectory>(TestDataFolder());
    OpenMainWindow();
}

void WindowTest::TearDown() {
    CloseMainWindow();
    inDataFolder_.reset();
    HostTest::TearDown();
}

void MenuTest::SetUp() {
    WindowTest::SetUp();
    InitDisplay();
    CreateSpriteSheets();
    InitKeyboard();
    script.Install(Host());
}

void MenuTest::TearDown() {
    Host().onKeyRead = nullptr;
    ShutdownKeyboard();
    DestroySpriteSheets();
    ShutdownDisplay();
    WindowTest::TearDown();
}

void MenuTest::LeaveOptionsPageAndRunMenu() {
    script.Tap(scan::kEscape).Tap(scan::kEscape);
    RunMenu();
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(script.ranDry());
}

KeyScript& MenuTest::ToOptionsPage(KeyScript& script) {
    for (int i = 0; i < 4; ++i) script.Tap(scan::kDown);
    script.Tap(scan::kEnter);
    script.Tap(scan::kDown).Tap(scan::kDown);
    return script.Tap(scan::kEnter);
}

void StopSoundAndMusic() {
    platform::StopOperationTrace();
    CDProcess(CD_CLOSE);
    midiProcess(MIDI_CLOSE);
    dsShutdown();
    ForgetMusicPlayers();
    currentSoundSystem = Wav;
    platform::SetMusicDeviceLevel(0);  // the music level is the process's, like a mixer's
}
