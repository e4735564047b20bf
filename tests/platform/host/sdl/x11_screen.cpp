// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "x11_screen.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

namespace x11_screen {

namespace {

// Turns the opaque pointer kept in the header back into Xlib's Display, so Xlib types never appear
// outside this file.
Display* Of(void* display) {
    return static_cast<Display*>(display);
}

}  // namespace

// Writes X geometry notation: width 640, height 480 at x 10, y 20 reads 640x480+10+20.
std::string Geometry::Describe() const {
    return std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(x) + "+" +
           std::to_string(y);
}

// Makes up to 50 attempts 100 ms apart. If every attempt fails, display_ stays null and Open()
// reports false.
Screen::Screen() {
    // A busy server can refuse a connection for a moment while the previous test's are torn
    // down: try again for up to five seconds before the test reports it.
    for (int attempt = 0; attempt < 50 && display_ == nullptr; ++attempt) {
        display_ = XOpenDisplay(nullptr);
        if (display_ == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

Screen::~Screen() {
    // Closes the connection only if one was made.
    if (display_ != nullptr) XCloseDisplay(Of(display_));
}

Geometry Screen::Size() const {
    XWindowAttributes attributes{};
    XGetWindowAttributes(Of(display_), DefaultRootWindow(Of(display_)), &attributes);
    // The root window covers the whole screen, so its size is the screen's size, placed at 0,0.
    return {0, 0, attributes.width, attributes.height};
}

Geometry Screen::WindowGeometry(SDL_Window* window) const {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // Returns an all-zero Geometry when SDL cannot describe the window or the window is not on
    // X11.
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return {};
    }
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(Of(display_), info.info.x11.window, &attributes) == 0) return {};
    Geometry g{0, 0, attributes.width, attributes.height};
    Window child = 0;
    // Translates the window's own origin into root coordinates, which gives its position on
    // screen. The child window found there is not needed.
    XTranslateCoordinates(Of(display_), info.info.x11.window, DefaultRootWindow(Of(display_)), 0, 0,
                          &g.x, &g.y, &child);
    return g;
}

Picture Screen::Capture() const {
    const Geometry size = Size();
    Picture picture;
    // Reads the whole root window as one image. If the read fails, the picture stays 0 by 0 with
    // no pixels.
    XImage* image = XGetImage(Of(display_), DefaultRootWindow(Of(display_)), 0, 0,
                              static_cast<unsigned>(size.width), static_cast<unsigned>(size.height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) return picture;
    picture.width = size.width;
    picture.height = size.height;
    picture.pixels.resize(static_cast<std::size_t>(size.width) * size.height);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            picture.pixels[static_cast<std::size_t>(y) * size.width + x] =
                static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
        }
    }
    XDestroyImage(image);
    return picture;
}

unsigned long Screen::Cover(int x, int y, int width, int height, std::uint32_t colour) {
    XSetWindowAttributes attributes{};
    // override_redirect keeps a window manager from moving, resizing or decorating the cover.
    attributes.override_redirect = True;
    attributes.background_pixel = colour;
    const Window cover = XCreateWindow(Of(display_), DefaultRootWindow(Of(display_)), x, y,
                                       static_cast<unsigned>(width), static_cast<unsigned>(height),
                                       0, CopyFromParent, InputOutput, CopyFromParent,
                                       CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(Of(display_), cover);
    // XSync waits until the server has handled the map request, so a capture taken right after
    // sees the cover.
    XSync(Of(display_), False);
    return cover;
}

void Screen::Uncover(unsigned long cover) {
    // Syncs again so the cover is gone from the server before the caller looks at the screen.
    XDestroyWindow(Of(display_), cover);
    XSync(Of(display_), False);
}

void Screen::Sync() const {
    XSync(Of(display_), False);
}

}  // namespace x11_screen
