// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/sdl/sdl_host.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/host/audio_buffer_frames.h"
#include "platform/host/sdl/frame_fit.h"
#include "platform/host/sdl/graphics_device.h"
#include "platform/host/sdl/key_filter.h"
#include "platform/host/sdl/pixel_rows.h"
#include "platform/host/sdl/sdl_key_map.h"
#include "platform/host/sdl/window_icon.h"
#include "platform/host/sdl/window_manager.h"

namespace host {

namespace {

// More than a window manager's title bar and borders around the frame ever take, in pixels.
constexpr int kRoomyDecoration = 64;
// How long a window on a tight screen waits to learn the size of the window manager's frame.
constexpr Uint32 kFrameSizeWaitMs = 300;

// A wait for events dozes at most this long at a time, so that a close signal that reached
// another thread is still answered promptly.
constexpr std::uint32_t kLongestDozeMs = 50;

// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C, a closed terminal) ask the game to close, as
// the window's close button does; the game then stops as it always stops, saving the settings.
// A second signal while the first is still being served ends the process at once.
constexpr int kCloseSignals[] = {SIGTERM, SIGINT, SIGHUP};
volatile std::sig_atomic_t closeSignalled = 0;      // a signal asked to close
volatile std::sig_atomic_t closeSignalPending = 0;  // ... and the game has not heard it yet
struct sigaction previousActions[std::size(kCloseSignals)];
bool closeSignalsCaught = false;

extern "C" void OnCloseSignal(int signalNumber) {
    if (closeSignalled != 0) {
        std::signal(signalNumber, SIG_DFL);
        std::raise(signalNumber);
        return;
    }
    closeSignalled = 1;
    closeSignalPending = 1;
}

void CatchCloseSignals() {
    if (closeSignalsCaught) return;
    closeSignalsCaught = true;
    closeSignalled = 0;
    closeSignalPending = 0;
    struct sigaction action {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kCloseSignals); ++i) {
        sigaction(kCloseSignals[i], &action, &previousActions[i]);
    }
}

void ReleaseCloseSignals() {
    if (!closeSignalsCaught) return;
    closeSignalsCaught = false;
    for (std::size_t i = 0; i < std::size(kCloseSignals); ++i) {
        sigaction(kCloseSignals[i], &previousActions[i], nullptr);
    }
}

// Takes the close request a signal made, once.
bool TakeCloseSignal() {
    if (closeSignalPending == 0) return false;
    closeSignalPending = 0;
    return true;
}

bool WindowedRequested() {
    const char* value = std::getenv("BRAKMOOR_WINDOWED");
    return value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
}

// Event kinds nobody reads would pile up in SDL's queue; switch them off at the source. The
// joystick's own axis, hat and button events stay on: SDL makes the game controller events
// from them (the key reads take them and drop them).
void IgnoreUnreadEvents() {
    const Uint32 ignored[] = {SDL_TEXTEDITING,
                              SDL_TEXTINPUT,
                              SDL_KEYMAPCHANGED,
                              SDL_MOUSEMOTION,
                              SDL_MOUSEBUTTONDOWN,
                              SDL_MOUSEBUTTONUP,
                              SDL_MOUSEWHEEL,
                              SDL_JOYBALLMOTION,
                              SDL_FINGERDOWN,
                              SDL_FINGERUP,
                              SDL_FINGERMOTION,
                              SDL_DROPFILE,
                              SDL_DROPTEXT,
                              SDL_DROPBEGIN,
                              SDL_DROPCOMPLETE,
                              SDL_SYSWMEVENT,
                              SDL_CLIPBOARDUPDATE,
                              SDL_RENDER_TARGETS_RESET,
                              SDL_RENDER_DEVICE_RESET,
                              SDL_AUDIODEVICEADDED,
                              SDL_AUDIODEVICEREMOVED,
                              SDL_SENSORUPDATE};
    for (Uint32 type : ignored) SDL_EventState(type, SDL_IGNORE);
}

}  // namespace

SdlHost::SdlHost() : start_(std::chrono::steady_clock::now()) {}

SdlHost::~SdlHost() {
    Shutdown();
}

void SdlHost::Shutdown() {
    StopAudio();
    DestroyMainWindow();
    gamepads_.Close();
    if (videoReady_) {
        SDL_DelEventWatch(&SdlHost::WatchEvent, this);
        SDL_Quit();
        videoReady_ = false;
    }
    ReleaseCloseSignals();
}

bool SdlHost::OpenDisplay() {
    if (videoReady_) return true;
    // The host turns the close signals into close requests itself (SDL would take SIGINT and
    // SIGTERM only, and could not end a wait with them).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    CatchCloseSignals();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Nobody reads SDL's poll sentinel; left on, it would sit in the queue.
    SDL_SetHint(SDL_HINT_POLL_SENTINEL, "0");
    // The window's class (X11 WM_CLASS, Wayland app_id) is the desktop entry's ID, so docks
    // and task bars group the window with its launcher; a class the player set stays. SDL
    // reads both from the environment.
    setenv("SDL_VIDEO_X11_WMCLASS", BRAKMOOR_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", BRAKMOOR_APP_ID, 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "Brakmoor: no display is available (%s)\n", SDL_GetError());
        return false;
    }
    videoReady_ = true;
    ticksOffset_ = Milliseconds() - SDL_GetTicks();
    screenSaverAllowed_ = SDL_IsScreenSaverEnabled() == SDL_TRUE;
    IgnoreUnreadEvents();
    SDL_StopTextInput();
    closeEventType_ = SDL_RegisterEvents(1);
    SDL_AddEventWatch(&SdlHost::WatchEvent, this);
    gamepads_.Open();
    return true;
}

int SdlHost::WatchEvent(void* user, SDL_Event* event) {
    // Runs while SDL takes events in, before anybody reads them: the game's own loops may not
    // read window events for a long time (the pause, the menu, the key test), but whatever the
    // window needs is noted here and done at the next pump.
    auto* self = static_cast<SdlHost*>(user);
    if (event->type != SDL_WINDOWEVENT) return 0;
    switch (event->window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            self->redrawWanted_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            self->focusLost_ = true;
            break;
        default:
            break;
    }
    return 0;
}

void SdlHost::Pump() {
    SDL_PumpEvents();
    if (redrawWanted_) {
        redrawWanted_ = false;
        ShowLastFrame();
    }
}

bool SdlHost::CreateMainWindow(const char* title, int, int) {
    if (!videoReady_ || window_ != nullptr) return false;
    windowManager_ = WindowManagerRuns();
    // The environment is read when the window is made, unless the game has chosen already.
    fullscreen_ = fullscreenWanted_.value_or(!WindowedRequested());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    int width = kFrameWidth;
    int height = kFrameHeight;
    SDL_Rect display{};
    if (fullscreen_ && windowManager_) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    } else if (fullscreen_ && SDL_GetDisplayBounds(0, &display) == 0) {
        // Nobody would act on a request for full screen: the window covers the display itself.
        flags |= SDL_WINDOW_BORDERLESS;
        x = display.x;
        y = display.y;
        width = display.w;
        height = display.h;
    }
    window_ = SDL_CreateWindow(title, x, y, width, height, flags);
    if (window_ == nullptr) {
        std::fprintf(stderr, "Brakmoor: the window could not be created (%s)\n", SDL_GetError());
        return false;
    }
    SetGameWindowIcon(window_);
    SDL_SetWindowMinimumSize(window_, kFrameWidth, kFrameHeight);
    // Without a graphics processor, SDL's software renderer and the plain X11 framebuffer draw
    // the picture; OpenGL would load a whole rasteriser for the same work. SDL_RENDER_DRIVER
    // and SDL_FRAMEBUFFER_ACCELERATION in the environment still win.
    if (!HasGraphicsDevice()) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        std::fprintf(stderr, "Brakmoor: no renderer for the window (%s)\n", SDL_GetError());
        DestroyMainWindow();
        return false;
    }
    SDL_RendererInfo info{};
    const bool known = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name != nullptr;
    const bool software = known && std::strcmp(info.name, "software") == 0;
    // SDL's software renderer reports vsync when asked for it, but its plain framebuffer never
    // waits for the display; the host keeps the pace itself there.
    rendererWaitsForRetrace_ = known && !software && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // The software renderer scales a texture quickly only when it has the window's own 8-bit
    // channels (a 5-6-5 texture costs it about seven times as much at full screen); the frame is
    // widened while it is copied in. A GPU takes 5-6-5 as it is.
    textureIsWide_ = software;
    texture_ = SDL_CreateTexture(renderer_,
                                 textureIsWide_ ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_RGB565,
                                 SDL_TEXTUREACCESS_STREAMING, kFrameWidth, kFrameHeight);
    if (texture_ == nullptr) {
        std::fprintf(stderr, "Brakmoor: no frame texture (%s)\n", SDL_GetError());
        DestroyMainWindow();
        return false;
    }
    // Without a window manager nobody gives the window the keyboard.
    if (!windowManager_) SDL_SetWindowInputFocus(window_);
    if (!fullscreen_ && !WindowFits()) {
        std::fprintf(stderr,
                     "Brakmoor: a 640x480 window does not fit on this screen; playing in full "
                     "screen\n");
        ApplyFullscreen(true);
    }
    ShowLastFrame();
    return true;
}

bool SdlHost::WindowFits() {
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(display, &area) != 0) return true;  // nothing to go by
    Decorations around{0, 0, 0, 0};
    // Wider than any title bar and border around the frame: it fits, without asking.
    if (FrameWindowFits(area.w, area.h, {kRoomyDecoration, kRoomyDecoration, 0, 0})) return true;
    if (windowManager_) {
        // The window manager puts its frame around the window once it has it: on a screen
        // this tight, wait a little for the frame's size (a manager that draws none never
        // says).
        for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < kFrameSizeWaitMs;) {
            SDL_PumpEvents();
            if (SDL_GetWindowBordersSize(window_, &around.top, &around.left, &around.bottom,
                                         &around.right) == 0 &&
                around.top + around.left + around.bottom + around.right > 0) {
                break;
            }
            around = {0, 0, 0, 0};
            SDL_Delay(10);
        }
    }
    return FrameWindowFits(area.w, area.h, around);
}

void SdlHost::ApplyFullscreen(bool on) {
    if (window_ == nullptr) return;
    if (on) {
        if (windowManager_) {
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            CoverDisplay();
        }
    } else if (fullscreen_) {
        // A window started full screen has no window size of its own to go back to: it gets
        // the frame's size, in the middle of the display.
        if (windowManager_) {
            SDL_SetWindowFullscreen(window_, 0);
        } else {
            SDL_SetWindowBordered(window_, SDL_TRUE);
        }
        SDL_SetWindowSize(window_, kFrameWidth, kFrameHeight);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    fullscreen_ = on;
    redrawWanted_ = true;
}

void SdlHost::CoverDisplay() {
    // What a window manager does for a full-screen window, done by hand: no frame, the
    // display's whole area, on top.
    int display = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect bounds{};
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    SDL_RaiseWindow(window_);
}

void SdlHost::DestroyMainWindow() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
}

void SdlHost::SetCursorVisible(bool visible) {
    if (videoReady_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlHost::SetFullscreen(bool fullscreen) {
    fullscreenWanted_ = fullscreen;
    if (window_ == nullptr || fullscreen_ == fullscreen) return;
    ApplyFullscreen(fullscreen);
}

bool SdlHost::PollWindowEvent(WindowEvent& event) {
    if (TakeCloseSignal()) {
        event.kind = WindowEventKind::CloseRequested;
        return true;
    }
    if (!videoReady_) return false;
    if (modeChangePending_) {
        modeChangePending_ = false;
        event.kind = WindowEventKind::ModeChanged;
        event.fullscreen = fullscreen_;
        return true;
    }
    Pump();
    SDL_Event e;
    // Window-side events only: quit, application and window events, and the posted close.
    // Key events stay queued for the keyboard.
    for (;;) {
        int got = SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUIT, SDL_SYSWMEVENT);
        if (got <= 0 && closeEventType_ != 0) {
            got = SDL_PeepEvents(&e, 1, SDL_GETEVENT, closeEventType_, closeEventType_);
        }
        if (got <= 0) return false;
        if (e.type == SDL_QUIT || (closeEventType_ != 0 && e.type == closeEventType_)) {
            event.kind = WindowEventKind::CloseRequested;
            return true;
        }
        if (e.type != SDL_WINDOWEVENT) continue;
        switch (e.window.event) {
            case SDL_WINDOWEVENT_SHOWN:
                // Showing the window activates it; some drivers never report focus.
                if (shownOnce_) continue;
                shownOnce_ = true;
                event.kind = WindowEventKind::Activated;
                return true;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                event.kind = WindowEventKind::Activated;
                return true;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                event.kind = WindowEventKind::Deactivated;
                return true;
            case SDL_WINDOWEVENT_CLOSE:
                event.kind = WindowEventKind::CloseRequested;
                return true;
            default:
                continue;
        }
    }
}

void SdlHost::WaitWindowEvent() {
    screenSaver_.Waited();
    FollowScreenSaverRule();
    if (!videoReady_) return;
    // Key events may be queued too, so SDL_WaitEvent would not block; look for window-side
    // events and doze in between.
    for (;;) {
        if (modeChangePending_ || closeSignalPending != 0) return;
        Pump();
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_SYSWMEVENT) > 0) return;
        if (closeEventType_ != 0 &&
            SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, closeEventType_, closeEventType_) > 0) {
            return;
        }
        SDL_Delay(10);
    }
}

void SdlHost::WaitForEvents(std::uint32_t timeoutMs) {
    screenSaver_.Waited();
    FollowScreenSaverRule();
    const std::uint32_t start = Milliseconds();
    for (;;) {
        if (modeChangePending_ || closeSignalPending != 0) return;
        if (videoReady_) {
            Pump();
            DropUnreadEvents();
            if (EventsPending()) return;
        }
        const std::uint32_t waited = Milliseconds() - start;
        if (waited >= timeoutMs) return;
        const auto doze = static_cast<int>(std::min(timeoutMs - waited, kLongestDozeMs));
        // Without an event argument SDL leaves the event in its queue.
        if (videoReady_) {
            SDL_WaitEventTimeout(nullptr, doze);
        } else {
            SDL_Delay(static_cast<Uint32>(doze));
        }
    }
}

void SdlHost::DropUnreadEvents() {
    // The readers take the window-side range (PollWindowEvent), the key, pad and joystick range
    // (ReadKeyEvents) and the posted close; everything else goes.
    SDL_FlushEvents(SDL_SYSWMEVENT + 1, SDL_KEYDOWN - 1);
    if (closeEventType_ != 0) {
        SDL_FlushEvents(SDL_CONTROLLERSENSORUPDATE + 1, closeEventType_ - 1);
        SDL_FlushEvents(closeEventType_ + 1, SDL_LASTEVENT);
    } else {
        SDL_FlushEvents(SDL_CONTROLLERSENSORUPDATE + 1, SDL_LASTEVENT);
    }
}

bool SdlHost::EventsPending() {
    if (gamepads_.HasKeyEvents()) return true;
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_SYSWMEVENT) > 0) return true;
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_CONTROLLERSENSORUPDATE) > 0) {
        return true;
    }
    return closeEventType_ != 0 &&
           SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, closeEventType_, closeEventType_) > 0;
}

void SdlHost::FollowScreenSaverRule() {
    if (!videoReady_ || screenSaver_.Allowed() == screenSaverAllowed_) return;
    screenSaverAllowed_ = screenSaver_.Allowed();
    if (screenSaverAllowed_) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}

void SdlHost::PostCloseRequest() {
    if (!videoReady_ || closeEventType_ == 0) return;
    SDL_Event e{};
    e.type = closeEventType_;
    SDL_PushEvent(&e);
}

std::size_t SdlHost::ReadKeyEvents(KeyEvent* out, std::size_t max) {
    if (!videoReady_) return 0;
    Pump();
    // Keys the pads made earlier and that did not fit go first.
    std::size_t count = gamepads_.TakeKeyEvents(out, max);
    SDL_Event e;
    // Keyboard and pad events in the order they came; the range holds both (and the mouse,
    // joystick and text events, switched off or taken by the pads).
    while (count < max &&
           SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_CONTROLLERSENSORUPDATE) > 0) {
        if (gamepads_.HandleEvent(e)) {
            count += gamepads_.TakeKeyEvents(out + count, max - count);
            continue;
        }
        if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) continue;
        const SDL_Scancode key = e.key.keysym.scancode;
        const bool down = e.type == SDL_KEYDOWN;
        switch (RouteKey(key, down, e.key.repeat != 0, (e.key.keysym.mod & KMOD_ALT) != 0)) {
            case KeyRoute::SwitchWindowMode:
                ToggleFullscreen();
                break;
            case KeyRoute::ToGame: {
                const std::uint8_t scanCode = ScanCodeForSdlKey(key);
                held_[scanCode] = down;
                out[count++] = {scanCode, down, e.key.timestamp};
                break;
            }
            case KeyRoute::Dropped:
                break;
        }
    }
    // Keys let go of in another window never send their key-up here; once every event from
    // before the focus went is passed on, whatever is still down is released.
    if (focusLost_ && count < max) count += ReleaseHeldKeys(out + count, max - count);
    // SDL stamps events with its own ticks; the game gets them on the host's clock, the one
    // its clock readings (and a recording's pace) count on.
    for (std::size_t i = 0; i < count; ++i) out[i].timeMs = HostTime(out[i].timeMs);
    if (redrawWanted_) {
        redrawWanted_ = false;
        ShowLastFrame();
    }
    return count;
}

std::size_t SdlHost::ReleaseHeldKeys(KeyEvent* out, std::size_t max) {
    std::size_t count = 0;
    for (std::size_t code = 0; code < held_.size(); ++code) {
        if (!held_[code]) continue;
        if (count == max) return count;  // the rest at the next read
        held_[code] = false;
        out[count++] = {static_cast<std::uint8_t>(code), false, SDL_GetTicks()};
    }
    focusLost_ = false;
    return count;
}

void SdlHost::ShowLastFrame() {
    if (renderer_ == nullptr) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    int width = 0;
    int height = 0;
    if (!firstFrameShown_ || SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
        SDL_RenderClear(renderer_);
        SDL_RenderPresent(renderer_);
        return;
    }
    const FrameRect fit = FitFrame(width, height);
    if (fit.width <= 0) {
        SDL_RenderClear(renderer_);
    } else {
        // Only the bars around the frame are cleared: the frame covers the rest, and clearing
        // it too would write every pixel of the window twice.
        const SDL_Rect bars[] = {
            {0, 0, width, fit.y},
            {0, fit.y + fit.height, width, height - fit.y - fit.height},
            {0, fit.y, fit.x, fit.height},
            {fit.x + fit.width, fit.y, width - fit.x - fit.width, fit.height},
        };
        for (const SDL_Rect& bar : bars) {
            if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
        }
        const SDL_Rect where{fit.x, fit.y, fit.width, fit.height};
        SDL_RenderCopy(renderer_, texture_, nullptr, &where);
    }
    SDL_RenderPresent(renderer_);
}

void SdlHost::ToggleFullscreen() {
    if (window_ == nullptr) return;
    ApplyFullscreen(!fullscreen_);
    modeChangePending_ = true;
}

void SdlHost::PresentFrame(const std::uint16_t* pixels, int pitchBytes, PixelLayout layout,
                           bool waitRetrace) {
    if (texture_ == nullptr) return;
    void* target = nullptr;
    int targetPitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &target, &targetPitch) != 0) return;
    // The texture's kind is the same for every row: the choice is made once per frame.
    const auto row = [&](int index) {
        return reinterpret_cast<const std::uint16_t*>(
            reinterpret_cast<const std::uint8_t*>(pixels) +
            static_cast<std::ptrdiff_t>(index) * pitchBytes);
    };
    auto* rows = static_cast<std::uint8_t*>(target);
    if (textureIsWide_) {
        for (int y = 0; y < kFrameHeight; ++y, rows += targetPitch) {
            CopyRowAs8888(row(y), reinterpret_cast<std::uint32_t*>(rows), kFrameWidth, layout);
        }
    } else {
        for (int y = 0; y < kFrameHeight; ++y, rows += targetPitch) {
            CopyRowAs565(row(y), reinterpret_cast<std::uint16_t*>(rows), kFrameWidth, layout);
        }
    }
    SDL_UnlockTexture(texture_);
    const bool first = !firstFrameShown_;
    firstFrameShown_ = true;
    ShowLastFrame();
    screenSaver_.FrameShown();
    FollowScreenSaverRule();
    // For the start-up figure in the README: how long from process start to a frame.
    if (first && std::getenv("BRAKMOOR_REPORT_STARTUP") != nullptr) {
        std::fprintf(stderr, "Brakmoor: first frame presented %u ms after start\n", Milliseconds());
    }
    if (waitRetrace && !rendererWaitsForRetrace_) PaceToRetrace();
}

void SdlHost::PaceToRetrace() {
    // Without a renderer that waits for the display, keep the pace of a 60 Hz flip so the
    // loop does not spin.
    const std::uint32_t wait = pacer_.WaitFor(Milliseconds());
    if (wait > 0) SDL_Delay(wait);
}

void SdlHost::WaitRetrace() {
    // The menu and the key test wait here between passes without flipping.
    if (videoReady_) Pump();
    PaceToRetrace();
}

void SdlHost::AudioCallback(void* user, Uint8* stream, int length) {
    auto* self = static_cast<SdlHost*>(user);
    const int frames = length / static_cast<int>(sizeof(std::int16_t) * kAudioChannels);
    if (self->audioPull_ != nullptr) {
        self->audioPull_(reinterpret_cast<std::int16_t*>(stream), frames, self->audioUser_);
    } else {
        std::memset(stream, 0, static_cast<std::size_t>(length));
    }
}

bool SdlHost::OpenAudioDevice() {
    SDL_AudioSpec want{};
    want.freq = kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = kAudioChannels;
    want.samples = static_cast<Uint16>(audioBufferFrames_);
    want.callback = &SdlHost::AudioCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    return audioDevice_ != 0;
}

bool SdlHost::StartAudio(AudioPullFn pull, void* user) {
    if (audioDevice_ != 0) return true;
    if (audioBufferFrames_ == 0) {
        std::string warning;
        audioBufferFrames_ = AudioBufferFramesFrom(std::getenv("BRAKMOOR_AUDIO_BUFFER"), warning);
        if (!warning.empty()) std::fprintf(stderr, "%s\n", warning.c_str());
    }
    audioPull_ = pull;
    audioUser_ = user;
    bool ready = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && OpenAudioDevice();
    if (!ready) {
        // No sound card: play on in silence rather than refuse to start.
        std::fprintf(stderr, "Brakmoor: no sound device (%s); playing without sound\n",
                     SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // The silent driver wins over whatever SDL_AUDIODRIVER names, which may be the very
        // driver that just failed.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ready = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && OpenAudioDevice();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (!ready) {
        audioPull_ = nullptr;
        audioUser_ = nullptr;
        return false;
    }
    SDL_PauseAudioDevice(audioDevice_, 0);
    return true;
}

void SdlHost::StopAudio() {
    if (audioDevice_ != 0) {
        SDL_CloseAudioDevice(audioDevice_);
        audioDevice_ = 0;
    }
    audioPull_ = nullptr;
    audioUser_ = nullptr;
}

void SdlHost::LockAudio() {
    if (audioDevice_ != 0) SDL_LockAudioDevice(audioDevice_);
}

void SdlHost::UnlockAudio() {
    if (audioDevice_ != 0) SDL_UnlockAudioDevice(audioDevice_);
}

std::uint32_t SdlHost::Milliseconds() {
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

std::int64_t SdlHost::CalendarSeconds() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

void SdlHost::Sleep(std::uint32_t ms) {
    if (videoReady_) Pump();
    SDL_Delay(ms);
}

void SdlHost::ShowMessageBox(const char* text, const char* caption) {
    // Fails at once where there is no display; the text is on stderr already.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, window_);
}

void SdlHost::Exit(int status) {
    // Stop the audio thread before static clean-up tears down what it reads.
    StopAudio();
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(status);
}

}  // namespace host
