#include "menu_fixture.h"

#include "menu_pictures.h"

#include "graphics/display.h"
#include "graphics/sprite_sheets.h"
#include "input/keyboard.h"
#include "shell/app.h"

void MenuTest::SetUp() {
    HostTest::SetUp();
    // The menu's screens are checked against pictures made here, whose every part has a colour
    // of its own.
    static const std::string folder = [] {
        const std::string path = ::testing::TempDir() + "brakmoor_menu_pictures";
        WriteMenuPictures(path);
        return path;
    }();
    inRunFolder_ = std::make_unique<ScopedWorkingDirectory>(folder);
    ResetWindowSystem();
    static WNDCLASSEX windowClass{kWindowClassRecordSize, 0, MainWindowProc};
    windowClass.lpszClassName = "WINCLASS";
    RegisterClassExA(&windowClass);
    mainWindow = CreateWindowExA(0, "WINCLASS", "Brakmoor", WS_POPUP, 0, 0, 640, 480, nullptr,
                                 nullptr, nullptr, nullptr);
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
    ResetWindowSystem();
    mainWindow = nullptr;
    inRunFolder_.reset();
    HostTest::TearDown();
}

KeyScript& MenuTest::ToOptionsPage(KeyScript& script) {
    for (int i = 0; i < 4; ++i) script.Tap(keys::kDown);
    script.Tap(keys::kEnter);
    script.Tap(keys::kDown).Tap(keys::kDown);
    return script.Tap(keys::kEnter);
}
