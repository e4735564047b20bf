// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The browser host: the frame on the page's canvas, the keyboard and gamepads from the page's
// events, the sound through Web Audio, and every wait handed back to the browser. The game runs
// on the page's one thread; its loops sleep through Asyncify, so the page keeps answering while
// the game waits, and the page's events and sound callbacks run in those sleeps.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/sdl/retrace_pacer.h"
#include "platform/host/web/web_gamepads.h"

namespace host {

class WebHost final : public Host {
  public:
    WebHost();

    bool OpenDisplay() override;
    bool CreateMainWindow(const char* title, int width, int height) override;
    void DestroyMainWindow() override;
    void SetCursorVisible(bool visible) override;
    void SetFullscreen(bool fullscreen) override;
    bool PollWindowEvent(WindowEvent& event) override;
    void WaitWindowEvent() override;
    void PostCloseRequest() override;
    void WaitForEvents(std::uint32_t timeoutMs) override;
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

    // The page's sound callback: fills `frames` stereo frames, silence while the game holds the
    // audio lock or has no output started.
    void PullAudio(std::int16_t* out, int frames);

  private:
    // Lets the browser run for `ms` milliseconds (0: just once round its event loop).
    void Yield(std::uint32_t ms);
    // A loop that reads the keys over and over without waiting would hold the page still, and
    // no key could ever arrive; after a few milliseconds without a yield, one is made here.
    void YieldWhenBusy();
    void PaceToRetrace();

    double start_ = 0;
    double lastYield_ = 0;
    bool windowOpen_ = false;
    bool fullscreenWanted_ = false;
    RetracePacer pacer_;
    WebGamepads gamepads_;
    std::vector<std::uint32_t> rgba_;  // the frame as the canvas takes it
    PixelLayout rgbaLayout_ = PixelLayout::Rgb565;
    std::vector<std::uint32_t> colours_;  // every 16-bit pixel of rgbaLayout_ as RGBA

    AudioPullFn audioPull_ = nullptr;
    void* audioUser_ = nullptr;
    int audioLocks_ = 0;
};

}  // namespace host
