// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/sdl/window_manager.h"

#include <cstring>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace host {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

bool xRequestFailed = false;

int NoteFailedRequest(Display*, XErrorEvent*) {
    xRequestFailed = true;
    return 0;
}

// The window named by a window-valued property, or None.
Window WindowProperty(Display* display, Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    Window found = None;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &remaining, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data != nullptr) {
        found = *reinterpret_cast<Window*>(data);
    }
    if (data != nullptr) XFree(data);
    return found;
}

bool X11WindowManagerRuns(Display* display) {
    // A window manager that follows the desktop conventions names a check window of its own on
    // the root window, and the check window names itself. One that has ended may leave the root
    // property behind: its check window is then gone, which the self-reference catches.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    const Window manager = WindowProperty(display, DefaultRootWindow(display), check);
    if (manager == None) return false;
    XSync(display, False);
    xRequestFailed = false;
    auto* previous = XSetErrorHandler(&NoteFailedRequest);
    const Window self = WindowProperty(display, manager, check);
    XSync(display, False);
    XSetErrorHandler(previous);
    return !xRequestFailed && self == manager;
}

}  // namespace

bool WindowManagerRuns() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) return true;
    // A connection of our own to the server SDL uses (the same DISPLAY), just for the question.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return true;
    const bool runs = X11WindowManagerRuns(display);
    XCloseDisplay(display);
    return runs;
}

#else

bool WindowManagerRuns() {
    return true;
}

#endif

}  // namespace host
