// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/winapi/window.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "platform/fault_injection.h"
#include "platform/host/host.h"

// The state of the single window: the procedure copied from the class when it was created, and
// whether messages may still be dispatched to it.
struct WindowRecord {
    WNDPROC procedure = nullptr;
    bool alive = false;
};

namespace {

// All window state lives in this one function-local static, so every function here shares the
// class, the single window, the queue and the pending quit. ResetWindowSystem replaces the whole
// record.
struct WindowSystem {
    std::string className;
    WNDPROC classProcedure = nullptr;
    WindowRecord window;
    bool windowExists = false;
    std::deque<MSG> queue;
    bool quitPending = false;
    int quitCode = 0;
    int cursorCount = 0;
};

WindowSystem& System() {
    static WindowSystem system;
    return system;
}

// The handle is the address of the embedded record and is valid only while windowExists is set;
// otherwise it is nullptr, so callers that compare against it turn away stale handles.
HWND TheWindow() {
    auto& s = System();
    return s.windowExists ? &s.window : nullptr;
}

// Moves the host's pending window events into the queue as messages.
void PumpHostEvents() {
    auto& s = System();
    host::WindowEvent event{};
    // Drains every event the host has. Each message takes the window as it is at pump time, which
    // is nullptr while no window exists.
    while (host::Current().PollWindowEvent(event)) {
        switch (event.kind) {
            case host::WindowEventKind::Activated:
                s.queue.push_back({TheWindow(), WM_ACTIVATEAPP, 1, 0});
                break;
            case host::WindowEventKind::Deactivated:
                s.queue.push_back({TheWindow(), WM_ACTIVATEAPP, 0, 0});
                break;
            case host::WindowEventKind::CloseRequested:
                s.queue.push_back({TheWindow(), WM_CLOSE, 0, 0});
                break;
            case host::WindowEventKind::ModeChanged:
                s.queue.push_back(
                    {TheWindow(), WM_WINDOWMODECHANGED, event.fullscreen ? WPARAM{1} : 0, 0});
                break;
        }
    }
}

LRESULT SendToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A window whose class gave no procedure swallows every message and answers 0.
    if (window == nullptr || window->procedure == nullptr) return 0;
    return window->procedure(window, message, wParam, lParam);
}

// The fault's code is read into a throwaway; only whether a fault was taken matters to these
// callers.
bool TakeInjected(platform::FaultOperation operation) {
    std::int32_t code = 0;
    return platform::TakeFault(operation, code);
}

}  // namespace

ATOM RegisterClassExA(const WNDCLASSEX* windowClass) {
    if (windowClass == nullptr || windowClass->lpszClassName == nullptr) return 0;
    if (TakeInjected("RegisterClassExA")) return 0;
    // Registering the class is where the display system is first needed.
    if (!host::Current().OpenDisplay()) return 0;
    auto& s = System();
    s.className = windowClass->lpszClassName;
    s.classProcedure = windowClass->lpfnWndProc;
    return 1;
}

HWND CreateWindowExA(DWORD, const char* className, const char* title, DWORD, int, int, int width,
                     int height, HWND, void*, HINSTANCE, void*) {
    auto& s = System();
    // Only the registered class name is accepted, and only while no window exists, so a second
    // create returns nullptr.
    if (className == nullptr || s.className != className || s.windowExists) return nullptr;
    if (TakeInjected("CreateWindowExA")) return nullptr;
    if (!host::Current().CreateMainWindow(title != nullptr ? title : "", width, height)) {
        return nullptr;
    }
    // The procedure is copied at create time, so registering the class again later leaves the live
    // window's procedure as it was.
    s.window.procedure = s.classProcedure;
    s.window.alive = true;
    s.windowExists = true;
    return &s.window;
}

BOOL DestroyWindow(HWND window) {
    auto& s = System();
    // Only the one live handle passes, so a second destroy returns FALSE.
    if (window == nullptr || window != TheWindow()) return FALSE;
    // The window procedure hears WM_DESTROY while the window still exists.
    SendToWindow(window, WM_DESTROY, 0, 0);
    s.windowExists = false;
    s.window.alive = false;
    host::Current().DestroyMainWindow();
    return TRUE;
}

BOOL ShowWindow(HWND window, int) {
    if (window == nullptr) return FALSE;
    // Showing the window is the first point where pending host events enter the queue.
    PumpHostEvents();
    return TRUE;
}

BOOL UpdateWindow(HWND window) {
    return window != nullptr ? TRUE : FALSE;
}

HWND SetFocus(HWND window) {
    return window;
}

BOOL PeekMessageA(MSG* msg, HWND, UINT filterMin, UINT filterMax, UINT) {
    auto& s = System();
    PumpHostEvents();
    // Both bounds 0 select any message; otherwise the range is inclusive, so 0x10..0x10 finds only
    // WM_CLOSE.
    const bool anyMessage = filterMin == 0 && filterMax == 0;
    for (const MSG& queued : s.queue) {
        if (anyMessage || (queued.message >= filterMin && queued.message <= filterMax)) {
            *msg = queued;
            return TRUE;
        }
    }
    // WM_QUIT is reported only when nothing queued matches, and peeking leaves quitPending set.
    if (s.quitPending && anyMessage) {
        *msg = {nullptr, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0};
        return TRUE;
    }
    return FALSE;
}

BOOL GetMessageA(MSG* msg, HWND, UINT, UINT) {
    auto& s = System();
    // An injected fault answers -1 before anything is taken from the queue.
    if (TakeInjected("GetMessageA")) return -1;
    for (;;) {
        PumpHostEvents();
        // Queued messages come before the quit, in the order they were posted or pumped.
        if (!s.queue.empty()) {
            *msg = s.queue.front();
            s.queue.pop_front();
            return TRUE;
        }
        if (s.quitPending) {
            // Clearing the flag makes the quit a one-time message: the next call blocks again.
            s.quitPending = false;
            *msg = {nullptr, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0};
            return FALSE;
        }
        // Blocks until the host has something, then loops back to pump it.
        host::Current().WaitWindowEvent();
    }
}

BOOL TranslateMessage(const MSG*) {
    return FALSE;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (msg == nullptr) return 0;
    // A message with no window, such as WM_QUIT, goes to the main window if one exists.
    HWND target = msg->hwnd != nullptr ? msg->hwnd : TheWindow();
    // A destroyed window receives nothing, even messages that are still queued for it.
    if (target == nullptr || !target->alive) return 0;
    return SendToWindow(target, msg->message, msg->wParam, msg->lParam);
}

BOOL WaitMessage() {
    auto& s = System();
    PumpHostEvents();
    // Returns as soon as anything is queued or a quit is pending, without taking it.
    while (s.queue.empty() && !s.quitPending) {
        host::Current().WaitWindowEvent();
        PumpHostEvents();
    }
    return TRUE;
}

DWORD MsgWaitForMultipleObjects(DWORD count, const void* const*, BOOL, DWORD milliseconds, DWORD) {
    // With no objects to wait on, the only success value is WAIT_OBJECT_0 + 0.
    if (count != 0) return WAIT_FAILED;
    host::Current().WaitForEvents(milliseconds);
    return WAIT_OBJECT_0 + count;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& s = System();
    // Posting to any window but the live one fails, including after that window is destroyed.
    if (window == nullptr || window != TheWindow()) return FALSE;
    s.queue.push_back({window, message, wParam, lParam});
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    auto& s = System();
    // If several quits are posted, only the latest exit code is kept.
    s.quitPending = true;
    s.quitCode = exitCode;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM) {
    // The default handling of a close request destroys the window, which sends WM_DESTROY.
    if (message == WM_CLOSE) DestroyWindow(window);
    return 0;
}

int ShowCursor(BOOL show) {
    auto& s = System();
    // The count starts at 0 and moves by one per call, and the cursor shows while it is 0 or more.
    // For example, one hide gives -1 and hides the cursor, and a later show brings it back to 0
    // and shows it.
    s.cursorCount += show ? 1 : -1;
    host::Current().SetCursorVisible(s.cursorCount >= 0);
    return s.cursorCount;
}

int MessageBoxA(HWND, const char* text, const char* caption, UINT) {
    const char* shownText = text != nullptr ? text : "";
    const char* shownCaption = caption != nullptr ? caption : "";
    // The message always reaches stderr too: a player without a display, and every log, sees it.
    std::fprintf(stderr, "%s: %s\n", shownCaption, shownText);
    std::fflush(stderr);
    host::Current().ShowMessageBox(shownText, shownCaption);
    // Always reports the first button (1), whatever the type.
    return 1;
}

int GetSystemMetrics(int index) {
    // The screen size reported is the game's frame size, not the size of the host display.
    if (index == SM_CXSCREEN) return kFrameWidth;
    if (index == SM_CYSCREEN) return kFrameHeight;
    return 0;
}

// No icon resource is shipped, so the system default icon is used, as on a build without one.
HICON LoadIconA(HINSTANCE, int) {
    return nullptr;
}

HCURSOR LoadCursorA(HINSTANCE, const char*) {
    return nullptr;
}

HBRUSH GetStockObject(int) {
    return nullptr;
}

HWND GetMainWindow() {
    return TheWindow();
}

HINSTANCE GetModuleHandleA(const char*) {
    return nullptr;
}

void SetWindowFullscreen(bool fullscreen) {
    host::Current().SetFullscreen(fullscreen);
}

void ExitProcess(UINT exitCode) {
    host::Current().Exit(static_cast<int>(exitCode));
    std::abort();  // a host's Exit never returns
}

void ResetWindowSystem() {
    // Assigning a fresh record drops the class, the window and the queue without telling the host.
    System() = WindowSystem{};
}
