// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/app.h"

#include "base/fatal_error.h"
#include "base/frame_clock.h"
#include "game/game_rules.h"
#include "game/world_hash.h"
#include "graphics/display.h"
#include "graphics/sprite_sheets.h"
#include "input/keyboard.h"
#include "menu/sound_options.h"
#include "music/cd_audio.h"
#include "music/midi_music.h"
#include "platform/check_values.h"
#include "shell/kept_settings.h"
#include "sound/sound_device.h"

HWND mainWindow = nullptr;
DWORD appActive = 0;

namespace {

constexpr int kApplicationIcon = 9000;
// A recording keeps the game's check values this often, in frames.
constexpr std::uint32_t kCheckInterval = 60;
std::uint32_t framesSinceCheck = 0;

// Stands where the program has room for work between creating the window and starting up.
void BeforeStartup() {}

// While the window is in the background no frame runs: the game stands still, and the music
// stands still with it, going on from where it was when the window comes back. (Left playing,
// the streamed music would repeat the last second in its buffer, which only the frames refill.)
bool musicHeldInBackground = false;

void FollowActivation(bool active) {
    if (!active && !musicHeldInBackground) {
        musicHeldInBackground = true;
        midiProcess(MIDI_PAUSE);
        CDProcess(CD_PAUSE);
        dsStreamingProcess(SND_PAUSE);
    } else if (active && musicHeldInBackground) {
        musicHeldInBackground = false;
        midiProcess(MIDI_RESUME);
        CDProcess(CD_RESUME);
        dsStreamingProcess(SND_RESUME);
    }
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, const char*, int showCommand) {
    WNDCLASSEX windowClass{};
    windowClass.cbSize = kWindowClassRecordSize;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, kApplicationIcon);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetStockObject(BLACK_BRUSH);
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = "WINCLASS";
    windowClass.hIconSm = LoadIconA(instance, kApplicationIcon);
    if (RegisterClassExA(&windowClass) == 0) {
        ReportFatalError("Window was not registered...", "Window Error");
    }

    HWND window = CreateWindowExA(WS_EX_APPWINDOW, "WINCLASS", "Brakmoor", WS_POPUP, 0, 0,
                                  GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                  nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 0;

    ShowWindow(window, showCommand);
    UpdateWindow(window);
    SetFocus(window);
    mainWindow = window;

    BeforeStartup();
    AppStartup();
    // The player's kept settings go in on top of the designed start.
    ApplyKeptSettings();
    const int status = RunMessageLoop(AppFrame);
    SaveKeptSettings();
    return status;
}

int RunMessageLoop(void (*frame)()) {
    MSG msg{};
    for (;;) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            // A failed read (-1) is handled like a message.
            if (GetMessageA(&msg, nullptr, 0, 0) == 0) return static_cast<int>(msg.wParam);
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else if (appActive != 0) {
            frame();
        } else {
            WaitMessage();
        }
    }
}

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY:
        case WM_CLOSE:
        case WM_QUIT:
            // The last check values, while the world and the picture are still there.
            platform::ReportCheckValues(WorldHash());
            AppShutdown();
            PostQuitMessage(0);
            break;
        case WM_ACTIVATEAPP:
            appActive = static_cast<DWORD>(wParam);
            FollowActivation(wParam != 0);
            break;
        case WM_WINDOWMODECHANGED:
            KeepWindowMode(wParam != 0);
            break;
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void AppStartup() {
    musicHeldInBackground = false;
    ShowCursor(FALSE);
    ResetVolumes();
    FrameClock::Reset();
    InitDisplay();
    CreateSpriteSheets();
    InitKeyboard();
    StartGame();
    dsInit(true);
    midiInit(false);
    CDInit(false);
}

void AppFrame() {
    FrameClock::Tick();
    PollKeyboard();
    UpdateGame();
    dsStreamingProcess(SND_UPDATE);
    DrawFrame();
    midiProcess(MIDI_UPDATE);
    CDProcess(CD_UPDATE);
    if (++framesSinceCheck == kCheckInterval) {
        framesSinceCheck = 0;
        platform::ReportCheckValues(WorldHash());
    }
}

void AppShutdown() {
    CDProcess(CD_CLOSE);
    dsShutdown();
    EndGame();
    ShutdownKeyboard();
    DestroySpriteSheets();
    ShutdownDisplay();
    midiProcess(MIDI_CLOSE);
}
