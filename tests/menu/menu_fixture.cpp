#include "menu_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "graphics/display.h"
#include "graphics/sprite_sheets.h"
#include "input/keyboard.h"
#include "menu_pictures.h"
#include "shell/app.h"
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
    ResetWindowSystem();
    static WNDCLASSEX windowClass{kWindowClassRecordSize, 0, MainWindowProc};
    windowClass.lpszClassName = "WINCLASS";
    RegisterClassExA(&windowClass);
    mainWindow = CreateWindowExA(0, "WINCLASS", "Brakmoor", WS_POPUP, 0, 0, 640, 480, nullptr,
                                 nullptr, nullptr, nullptr);
}

void WindowTest::TearDown() {
    ResetWindowSystem();
    mainWindow = nullptr;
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

KeyScript& MenuTest::ToOptionsPage(KeyScript& script) {
    for (int i = 0; i < 4; ++i) script.Tap(keys::kDown);
    script.Tap(keys::kEnter);
    script.Tap(keys::kDown).Tap(keys::kDown);
    return script.Tap(keys::kEnter);
}
