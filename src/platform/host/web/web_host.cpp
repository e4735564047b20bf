// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/web/web_host.h"

#include <emscripten.h>

#include <cstdio>
#include <ctime>

#include "platform/host/web/dom_key_map.h"

// The page (index.html) keeps what the browser reports in Module.brakmoor: key presses by their
// code, window events, the audio context once the player has pressed a key or clicked. These
// are the host's ways into it.

// Takes the oldest key the page saw: writes its KeyboardEvent.code into `code` and returns 1
// for a press, 2 for a release, 0 when none waits.
EM_JS(int, brakmoor_web_take_key, (char* code, int size), {
    const key = Module.brakmoor.keys.shift();
    if (!key) return 0;
    stringToUTF8(key.code, code, size);
    return key.down ? 1 : 2;
});

// Window events: 1 activated, 2 deactivated, 3 close requested, 4 now windowed, 5 now full
// screen; 0 when none waits. `peek` leaves the event queued.
EM_JS(int, brakmoor_web_window_event, (int peek), {
    const events = Module.brakmoor.windowEvents;
    if (events.length == 0) return 0;
    return peek ? events[0] : events.shift();
});

// 1 when a key or a window event waits.
EM_JS(int, brakmoor_web_events_pending, (), {
    return Module.brakmoor.keys.length > 0 || Module.brakmoor.windowEvents.length > 0 ? 1 : 0;
});

EM_JS(void, brakmoor_web_post_close, (), { Module.brakmoor.windowEvents.push(3); });

EM_JS(void, brakmoor_web_show_frame, (const void* rgba, int width, int height), {
    Module.brakmoor.showFrame(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});

EM_JS(void, brakmoor_web_set_cursor, (int visible), { Module.brakmoor.setCursorVisible(visible); });

EM_JS(void, brakmoor_web_audio, (int on), { Module.brakmoor.setAudioWanted(on); });

EM_JS(void, brakmoor_web_message_box, (const char* text, const char* caption),
      { Module.brakmoor.showMessage(UTF8ToString(caption), UTF8ToString(text)); });

EM_JS(void, brakmoor_web_ended, (int status), { Module.brakmoor.ended(status); });

namespace host {

namespace {

// The longest the game may keep the page to itself in a loop that never waits.
constexpr double kBusyYieldMs = 8;

WebHost* audioHost = nullptr;

// 5-6-5 or 5-5-5 to the canvas's bytes R, G, B, A (little-endian 0xAABBGGRR); each channel's
// top bits are repeated below it, so full stays full.
std::uint32_t Rgba(std::uint16_t pixel, PixelLayout layout) {
    const unsigned r5 = (pixel >> (layout == PixelLayout::Rgb565 ? 11 : 10)) & 0x1F;
    const unsigned g = layout == PixelLayout::Rgb565 ? (pixel >> 5) & 0x3F : ((pixel >> 5) & 0x1F);
    const unsigned b5 = pixel & 0x1F;
    const unsigned r8 = (r5 << 3) | (r5 >> 2);
    const unsigned g8 = layout == PixelLayout::Rgb565 ? (g << 2) | (g >> 4) : (g << 3) | (g >> 2);
    const unsigned b8 = (b5 << 3) | (b5 >> 2);
    return 0xFF000000u | (b8 << 16) | (g8 << 8) | r8;
}

}  // namespace

WebHost::WebHost() : start_(emscripten_get_now()), lastYield_(start_) {
    audioHost = this;
}

void WebHost::Yield(std::uint32_t ms) {
    emscripten_sleep(ms);
    lastYield_ = emscripten_get_now();
}

void WebHost::YieldWhenBusy() {
    if (emscripten_get_now() - lastYield_ >= kBusyYieldMs) Yield(0);
}

bool WebHost::OpenDisplay() {
    return true;
}

bool WebHost::CreateMainWindow(const char*, int, int) {
    if (windowOpen_) return false;
    windowOpen_ = true;
    return true;
}

void WebHost::DestroyMainWindow() {
    windowOpen_ = false;
}

void WebHost::SetCursorVisible(bool visible) {
    brakmoor_web_set_cursor(visible ? 1 : 0);
}

void WebHost::SetFullscreen(bool fullscreen) {
    // A page may go full screen only on the player's own key or click (Alt+Enter, F11, the
    // button); the game's choice is kept and the page opens in its place.
    fullscreenWanted_ = fullscreen;
}

bool WebHost::PollWindowEvent(WindowEvent& event) {
    YieldWhenBusy();
    const int code = brakmoor_web_window_event(0);
    switch (code) {
        case 1:
            event.kind = WindowEventKind::Activated;
            return true;
        case 2:
            event.kind = WindowEventKind::Deactivated;
            return true;
        case 3:
            event.kind = WindowEventKind::CloseRequested;
            return true;
        case 4:
        case 5:
            event.kind = WindowEventKind::ModeChanged;
            event.fullscreen = code == 5;
            return true;
        default:
            return false;
    }
}

void WebHost::WaitWindowEvent() {
    while (brakmoor_web_window_event(1) == 0) Yield(10);
}

void WebHost::WaitForEvents(std::uint32_t timeoutMs) {
    const double until = emscripten_get_now() + timeoutMs;
    for (;;) {
        if (brakmoor_web_events_pending() != 0) return;
        const double left = until - emscripten_get_now();
        if (left <= 0) return;
        Yield(static_cast<std::uint32_t>(left < 10 ? left : 10));
    }
}

void WebHost::PostCloseRequest() {
    brakmoor_web_post_close();
}

std::size_t WebHost::ReadKeyEvents(KeyEvent* out, std::size_t max) {
    YieldWhenBusy();
    // Keys the pads made earlier and that did not fit go first.
    gamepads_.Poll(Milliseconds());
    std::size_t count = gamepads_.TakeKeyEvents(out, max);
    char code[32];
    while (count < max) {
        const int got = brakmoor_web_take_key(code, sizeof code);
        if (got == 0) break;
        const std::uint8_t scanCode = ScanCodeForDomCode(code);
        if (scanCode == 0) continue;
        out[count++] = {scanCode, got == 1, Milliseconds()};
    }
    return count;
}

void WebHost::PresentFrame(const std::uint16_t* pixels, int pitchBytes, PixelLayout layout,
                           bool waitRetrace) {
    if (colours_.empty() || layout != rgbaLayout_) {
        colours_.resize(1u << 16);
        for (std::uint32_t p = 0; p < colours_.size(); ++p) {
            colours_[p] = Rgba(static_cast<std::uint16_t>(p), layout);
        }
        rgbaLayout_ = layout;
    }
    rgba_.resize(static_cast<std::size_t>(kFrameWidth) * kFrameHeight);
    for (int row = 0; row < kFrameHeight; ++row) {
        const auto* source =
            reinterpret_cast<const std::uint16_t*>(reinterpret_cast<const std::uint8_t*>(pixels) +
                                                   static_cast<std::ptrdiff_t>(row) * pitchBytes);
        std::uint32_t* dest = &rgba_[static_cast<std::size_t>(row) * kFrameWidth];
        for (int x = 0; x < kFrameWidth; ++x) dest[x] = colours_[source[x]];
    }
    brakmoor_web_show_frame(rgba_.data(), kFrameWidth, kFrameHeight);
    if (waitRetrace) {
        PaceToRetrace();
    } else {
        YieldWhenBusy();
    }
}

void WebHost::PaceToRetrace() {
    // The browser shows the canvas at its own next refresh; the game keeps the pace of a 60 Hz
    // flip and gives the page the time in between.
    Yield(pacer_.WaitFor(Milliseconds()));
}

void WebHost::WaitRetrace() {
    PaceToRetrace();
}

bool WebHost::StartAudio(AudioPullFn pull, void* user) {
    audioPull_ = pull;
    audioUser_ = user;
    // Browsers let a page make sound only after the player's first key or click; the page
    // starts the output then, and says so until it has.
    brakmoor_web_audio(1);
    return true;
}

void WebHost::StopAudio() {
    brakmoor_web_audio(0);
    audioPull_ = nullptr;
    audioUser_ = nullptr;
}

void WebHost::LockAudio() {
    ++audioLocks_;
}

void WebHost::UnlockAudio() {
    --audioLocks_;
}

void WebHost::PullAudio(std::int16_t* out, int frames) {
    if (audioPull_ == nullptr || audioLocks_ > 0) {
        for (int i = 0; i < frames * kAudioChannels; ++i) out[i] = 0;
        return;
    }
    audioPull_(out, frames, audioUser_);
}

std::uint32_t WebHost::Milliseconds() {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(emscripten_get_now() - start_));
}

std::int64_t WebHost::CalendarSeconds() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

void WebHost::Sleep(std::uint32_t ms) {
    Yield(ms);
}

void WebHost::ShowMessageBox(const char* text, const char* caption) {
    brakmoor_web_message_box(text, caption);
}

void WebHost::Exit(int status) {
    StopAudio();
    std::fflush(stdout);
    std::fflush(stderr);
    brakmoor_web_ended(status);
    emscripten_force_exit(status);
    for (;;) emscripten_sleep(1000);  // not reached: the runtime has ended
}

}  // namespace host

// Called by the page's sound callback for `frames` stereo frames; returns where they are.
extern "C" EMSCRIPTEN_KEEPALIVE std::int16_t* brakmoor_web_audio_pull(int frames) {
    static std::vector<std::int16_t> buffer;
    buffer.resize(static_cast<std::size_t>(frames) * host::kAudioChannels);
    if (host::audioHost != nullptr) host::audioHost->PullAudio(buffer.data(), frames);
    return buffer.data();
}
