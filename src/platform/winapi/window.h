// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The window, its message queue, the cursor and the message box, as the shell uses them.
// One window exists at most. Window events of the host (activation, close requests) enter the
// queue as WM_ACTIVATEAPP, WM_CLOSE and WM_WINDOWMODECHANGED messages when the queue is looked
// at.
#pragma once

#include "platform/winapi/win_types.h"

struct WindowRecord;
using HWND = WindowRecord*;
using HINSTANCE = void*;
using HICON = void*;
using HCURSOR = void*;
using HBRUSH = void*;
using ATOM = std::uint16_t;
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSEX {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    const char* lpszMenuName;
    const char* lpszClassName;
    HICON hIconSm;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ACTIVATEAPP = 0x001C;
// The player switched the window between full screen and a window; wParam 1 for full screen.
inline constexpr UINT WM_WINDOWMODECHANGED = 0x8001;  // the first message free for programs

inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr DWORD QS_ALLINPUT = 0x04FF;
inline constexpr DWORD WAIT_OBJECT_0 = 0x00000000u;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr DWORD WS_POPUP = 0x80000000u;
inline constexpr DWORD WS_EX_APPWINDOW = 0x00040000u;
inline constexpr UINT MB_ICONERROR = 0x00000010u;
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SW_SHOWDEFAULT = 10;
inline constexpr int BLACK_BRUSH = 4;
inline const char* const IDC_ARROW = "arrow";

// Size in bytes of the class record as the game fills it in (its published size).
inline constexpr UINT kWindowClassRecordSize = 48;

ATOM RegisterClassExA(const WNDCLASSEX* windowClass);
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                     int y, int width, int height, HWND parent, void* menu, HINSTANCE instance,
                     void* param);
BOOL DestroyWindow(HWND window);
BOOL ShowWindow(HWND window, int showCommand);
BOOL UpdateWindow(HWND window);
HWND SetFocus(HWND window);

// Looks at the first queued message whose number lies in filterMin..filterMax (both 0: any
// message) without taking it; WM_QUIT answers only an open filter.
BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
// Returns 0 for WM_QUIT, -1 on failure, nonzero otherwise.
BOOL GetMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
BOOL WaitMessage();
// Sleeps until input (a key or a window event) is pending or `milliseconds` have passed; the
// input stays queued. No objects can be waited for: `count` must be 0 (WAIT_FAILED otherwise).
// Returns WAIT_OBJECT_0 + count once the wait is over, whichever ended it (the host does not
// say): what came is found by reading the keyboard and looking at the queue.
DWORD MsgWaitForMultipleObjects(DWORD count, const void* const* handles, BOOL waitAll,
                                DWORD milliseconds, DWORD wakeMask);
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

int ShowCursor(BOOL show);
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);
int GetSystemMetrics(int index);
HICON LoadIconA(HINSTANCE instance, int resourceId);
HCURSOR LoadCursorA(HINSTANCE instance, const char* name);
HBRUSH GetStockObject(int index);

// The one window of the process, found by its class as FindWindow would find it; nullptr
// before it is created and after it is destroyed. This is how the subsystems reach the main
// window: they own no copy of it.
HWND GetMainWindow();
// The handle of the running program (the game has one module; it names no resources).
HINSTANCE GetModuleHandleA(const char* moduleName);
// The player's window mode: the main window opens in it, or switches to it when it is open.
void SetWindowFullscreen(bool fullscreen);
// Ends the process at once with `exitCode`; nothing after it runs.
[[noreturn]] void ExitProcess(UINT exitCode);

// Forgets the class, the window and every queued message. For tests that run the shell more
// than once in one process.
void ResetWindowSystem();
