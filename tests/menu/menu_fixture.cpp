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
#include "shell/app.h"
#include "sound/sound_device.h"
#include "sound_files.h"

namespace {

// A folder of this process's own, so test processes that run side by side never rewrite the
// files another one is reading; removed when the process that made it ends.
struct ProcessDataFolder {
    ProcessDataFolder()
        : owner(getpid()),
          path(::testing::TempDir() + "brakmoor_menu_data_" + std::to_string(owner)) {
        WriteMenuPictures(path);
        WriteSoundFiles(path);
    }
    ~ProcessDataFolder() {
        std::error_code ignored;
        if (getpid() == owner) std::filesystem::remove_all(path, ignored);
    }
    pid_t owner;
    std::string path;
};

}  // namespace

const std::string& TestDataFolder() {
    // The screens are checked against pictures whose every part has a colour of its own.
    static const ProcessDataFolder folder;
    return folder.path;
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
    script.Tap(keys::kEscape).Tap(keys::kEscape);
    RunMenu();
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(script.ranDry());
}

KeyScript& MenuTest::ToOptionsPage(KeyScript& script) {
    for (int i = 0; i < 4; ++i) script.Tap(keys::kDown);
    script.Tap(keys::kEnter);
    script.Tap(keys::kDown).Tap(keys::kDown);
    return script.Tap(keys::kEnter);
}

void StopSoundAndMusic() {
    platform::StopOperationTrace();
    CDProcess(CD_CLOSE);
    midiProcess(MIDI_CLOSE);
    dsShutdown();
    ForgetMusicPlayers();
    currentSoundSystem = Wav;
}
