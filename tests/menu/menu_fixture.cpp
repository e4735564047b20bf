#include "menu_fixture.h"

#include "graphics/display.h"
#include "graphics/sprite_sheets.h"
#include "input/keyboard.h"
#include "menu_pictures.h"
#include "shell/app.h"
#include "sound_files.h"

const std::string& TestDataFolder() {
    // The screens are checked against pictures whose every part has a colour of its own.
    static const std::string folder = [] {
        const std::string path = ::testing::TempDir() + "brakmoor_menu_data";
        WriteMenuPictures(path);
        WriteSoundFiles(path);
        return path;
    }();
    return folder;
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
