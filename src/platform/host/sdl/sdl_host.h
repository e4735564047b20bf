// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The real host: an SDL2 window with a streaming 640x480 texture, the keyboard, the audio
// device and the clock.
#pragma once

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/host/host.h"
#include "platform/host/sdl/retrace_pacer.h"
#include "platform/host/sdl/screen_saver_rule.h"
#include "platform/host/sdl/sdl_gamepads.h"

namespace host {

class SdlHost final : public Host {
  public:
    SdlHost();
    ~SdlHost() override;
    // Closes audio, the window and SDL. Safe to call more than once.
    void Shutdown();

    bool OpenDisplay() override;
    bool CreateMainWindow(const char* title, int width, int height) override;
    void DestroyMainWindow() override;
    void SetCursorVisible(bool visible) override;
    void SetFullscreen(bool fullscreen) override;
    bool PollWindowEvent(WindowEvent& event) override;
    void WaitWindowEvent() override;
    void WaitForEvents(std::uint32_t timeoutMs) override;
    void PostCloseRequest() override;
    std::size_t ReadKeyEvents(KeyEvent* out, std::size_t max) override;
    void PresentFrame(const std::uint16_t* pixels, int pitchBytes, PixelLayout layout,
                      bool waitRetrace) override;
    void WaitRetrace() override;
    bool StartAudio(AudioPullFn pull, void* user) override;
    void StopAudio() override;
    void LockAudio() override;
    void UnlockAudio() override;
    std::uint32_t Milliseconds() override;
    std::int64_t CalendarSeconds() override;
    void Sleep(std::uint32_t ms) override;
    void ShowMessageBox(const char* text, const char* caption) override;
    [[noreturn]] void Exit(int status) override;

  private:
    bool OpenAudioDevice();
    static void AudioCallback(void* user, Uint8* stream, int length);
    static int WatchEvent(void* user, SDL_Event* event);
    // Takes in what the window system has sent; shows the last frame again when the window was
    // uncovered, resized, restored or switched between full screen and a window.
    void Pump();
    // The last presented frame, scaled into the window as it is now.
    void ShowLastFrame();
    // Switches the window between full screen and a window, with or without a window manager.
    void ApplyFullscreen(bool on);
    // Alt+Enter: switches the mode and reports the switch as a window event.
    void ToggleFullscreen();
    void CoverDisplay();
    // Key-ups for every key the game was told is down, for when the window loses the focus.
    std::size_t ReleaseHeldKeys(KeyEvent* out, std::size_t max);
    void PaceToRetrace();
    // Drops the kinds of SDL event that no reader takes, so that they cannot end a wait.
    void DropUnreadEvents();
    // True when a key, pad or window event waits for the game.
    bool EventsPending();
    // Switches the screensaver on or off as the rule now says.
    void FollowScreenSaverRule();
    // SDL's event time stamps counted on the host's own clock.
    std::uint32_t HostTime(Uint32 sdlTicks) const { return sdlTicks + ticksOffset_; }
    // Whether the window, with the window manager's frame around it, fits in the display's
    // work area.
    bool WindowFits();

    bool videoReady_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool rendererWaitsForRetrace_ = false;
    bool textureIsWide_ = false;  // 8 bits a channel instead of 5-6-5
    bool windowManager_ = true;   // false: the host places and sizes the window itself
    bool fullscreen_ = false;
    std::optional<bool> fullscreenWanted_;  // the mode a new window opens in, once chosen
    bool modeChangePending_ = false;        // the player switched modes; not yet reported
    bool shownOnce_ = false;
    bool firstFrameShown_ = false;
    bool redrawWanted_ = false;
    bool focusLost_ = false;
    std::array<bool, 256> held_{};  // keys the game was last told are down
    Uint32 closeEventType_ = 0;
    RetracePacer pacer_;
    ScreenSaverRule screenSaver_;
    bool screenSaverAllowed_ = false;  // SDL holds the screensaver off once video starts
    std::uint32_t ticksOffset_ = 0;    // Milliseconds() - SDL_GetTicks()

    SdlGamepads gamepads_;

    SDL_AudioDeviceID audioDevice_ = 0;
    int audioBufferFrames_ = 0;  // chosen at the first start (platform/host/audio_buffer_frames.h)
    AudioPullFn audioPull_ = nullptr;
    void* audioUser_ = nullptr;

    std::chrono::steady_clock::time_point start_;
};

}  // namespace host
