#include "platform/host/sdl/sdl_host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/host/sdl/graphics_device.h"
#include "platform/host/sdl/pixel_rows.h"
#include "platform/host/sdl/sdl_key_map.h"

namespace host {

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr std::uint32_t kRetraceMs = 16;  // a 60 Hz display, when the renderer cannot wait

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

SdlHost::SdlHost()
    : fullscreenWanted_(!WindowedRequested()), start_(std::chrono::steady_clock::now()) {}

SdlHost::~SdlHost() {
    Shutdown();
}

void SdlHost::Shutdown() {
    StopAudio();
    DestroyMainWindow();
    gamepads_.Close();
    if (videoReady_) {
        SDL_Quit();
        videoReady_ = false;
    }
}

bool SdlHost::OpenDisplay() {
    if (videoReady_) return true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "Brakmoor: no display is available (%s)\n", SDL_GetError());
        return false;
    }
    videoReady_ = true;
    IgnoreUnreadEvents();
    SDL_StopTextInput();
    closeEventType_ = SDL_RegisterEvents(1);
    gamepads_.Open();
    return true;
}

bool SdlHost::CreateMainWindow(const char* title, int, int) {
    if (!videoReady_ || window_ != nullptr) return false;
    fullscreen_ = fullscreenWanted_;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth,
                               kScreenHeight, flags);
    if (window_ == nullptr) {
        std::fprintf(stderr, "Brakmoor: the window could not be created (%s)\n", SDL_GetError());
        return false;
    }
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
    SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    // The software renderer scales a texture quickly only when it has the window's own 8-bit
    // channels (a 5-6-5 texture costs it about seven times as much at full screen); the frame is
    // widened while it is copied in. A GPU takes 5-6-5 as it is.
    textureIsWide_ = software;
    texture_ = SDL_CreateTexture(renderer_,
                                 textureIsWide_ ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_RGB565,
                                 SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
    if (texture_ == nullptr) {
        std::fprintf(stderr, "Brakmoor: no frame texture (%s)\n", SDL_GetError());
        DestroyMainWindow();
        return false;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    return true;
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
    fullscreen_ = fullscreen;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlHost::PollWindowEvent(WindowEvent& event) {
    if (!videoReady_) return false;
    if (modeChangePending_) {
        modeChangePending_ = false;
        event.kind = WindowEventKind::ModeChanged;
        event.fullscreen = fullscreen_;
        return true;
    }
    SDL_PumpEvents();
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
    if (!videoReady_) return;
    // Key events may be queued too, so SDL_WaitEvent would not block; look for window-side
    // events and doze in between.
    for (;;) {
        if (modeChangePending_) return;
        SDL_PumpEvents();
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_SYSWMEVENT) > 0) return;
        if (closeEventType_ != 0 &&
            SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, closeEventType_, closeEventType_) > 0) {
            return;
        }
        SDL_Delay(10);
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
    SDL_PumpEvents();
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
        if (e.key.repeat != 0) continue;
        const SDL_Scancode key = e.key.keysym.scancode;
        const bool down = e.type == SDL_KEYDOWN;
        // Alt+Enter switches between full screen and a window; the game never sees it.
        if ((key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER) &&
            (e.key.keysym.mod & KMOD_ALT) != 0) {
            if (down) ToggleFullscreen();
            continue;
        }
        const std::uint8_t scanCode = ScanCodeForSdlKey(key);
        if (scanCode == 0) continue;
        out[count++] = {scanCode, down, e.key.timestamp};
    }
    return count;
}

void SdlHost::ToggleFullscreen() {
    if (window_ == nullptr) return;
    SetFullscreen(!fullscreen_);
    modeChangePending_ = true;
}

void SdlHost::PresentFrame(const std::uint16_t* pixels, int pitchBytes, PixelLayout layout,
                           bool waitRetrace) {
    if (texture_ == nullptr) return;
    void* target = nullptr;
    int targetPitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &target, &targetPitch) != 0) return;
    for (int row = 0; row < kScreenHeight; ++row) {
        const auto* source =
            reinterpret_cast<const std::uint16_t*>(reinterpret_cast<const std::uint8_t*>(pixels) +
                                                   static_cast<std::ptrdiff_t>(row) * pitchBytes);
        void* dest =
            static_cast<std::uint8_t*>(target) + static_cast<std::ptrdiff_t>(row) * targetPitch;
        if (textureIsWide_) {
            CopyRowAs8888(source, static_cast<std::uint32_t*>(dest), kScreenWidth, layout);
        } else {
            CopyRowAs565(source, static_cast<std::uint16_t*>(dest), kScreenWidth, layout);
        }
    }
    SDL_UnlockTexture(texture_);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    if (!firstFrameShown_) {
        firstFrameShown_ = true;
        // For the start-up figure in the README: how long from process start to a frame.
        if (std::getenv("BRAKMOOR_REPORT_STARTUP") != nullptr) {
            std::fprintf(stderr, "Brakmoor: first frame presented %u ms after start\n",
                         Milliseconds());
        }
    }
    if (waitRetrace && !rendererWaitsForRetrace_) PaceToRetrace();
}

void SdlHost::PaceToRetrace() {
    // Without a renderer that waits for the display, keep the pace of a 60 Hz flip so the
    // loop does not spin.
    const std::uint32_t now = Milliseconds();
    const std::uint32_t since = now - lastRetraceMs_;
    if (since < kRetraceMs) SDL_Delay(kRetraceMs - since);
    lastRetraceMs_ = Milliseconds();
}

void SdlHost::WaitRetrace() {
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
    want.samples = 512;
    want.callback = &SdlHost::AudioCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    return audioDevice_ != 0;
}

bool SdlHost::StartAudio(AudioPullFn pull, void* user) {
    if (audioDevice_ != 0) return true;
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
