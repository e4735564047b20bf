// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// A host that passes every call on to another one. The hosts wrapped around a real host (the
// recording and the replaying host, the tests' scripted hosts) derive from it and override
// only the calls they change; a call added to the seam needs one line here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/host/host.h"

namespace host {

class ForwardingHost : public Host {
  public:
    explicit ForwardingHost(Host& inner) : inner_(inner) {}

    bool OpenDisplay() override { return inner_.OpenDisplay(); }
    bool CreateMainWindow(const char* title, int width, int height) override {
        return inner_.CreateMainWindow(title, width, height);
    }
    void DestroyMainWindow() override { inner_.DestroyMainWindow(); }
    void SetCursorVisible(bool visible) override { inner_.SetCursorVisible(visible); }
    void SetFullscreen(bool fullscreen) override { inner_.SetFullscreen(fullscreen); }
    bool PollWindowEvent(WindowEvent& event) override { return inner_.PollWindowEvent(event); }
    void WaitWindowEvent() override { inner_.WaitWindowEvent(); }
    void WaitForEvents(std::uint32_t timeoutMs) override { inner_.WaitForEvents(timeoutMs); }
    void PostCloseRequest() override { inner_.PostCloseRequest(); }
    std::size_t ReadKeyEvents(KeyEvent* out, std::size_t max) override {
        return inner_.ReadKeyEvents(out, max);
    }
    void PresentFrame(const std::uint16_t* pixels, int pitchBytes, PixelLayout layout,
                      bool waitRetrace) override {
        inner_.PresentFrame(pixels, pitchBytes, layout, waitRetrace);
    }
    void WaitRetrace() override { inner_.WaitRetrace(); }
    bool StartAudio(AudioPullFn pull, void* user) override { return inner_.StartAudio(pull, user); }
    void StopAudio() override { inner_.StopAudio(); }
    void LockAudio() override { inner_.LockAudio(); }
    void UnlockAudio() override { inner_.UnlockAudio(); }
    std::uint32_t Milliseconds() override { return inner_.Milliseconds(); }
    std::int64_t CalendarSeconds() override { return inner_.CalendarSeconds(); }
    void Sleep(std::uint32_t ms) override { inner_.Sleep(ms); }
    void CheckValues(std::uint64_t worldHash, std::uint64_t pictureHash) override {
        inner_.CheckValues(worldHash, pictureHash);
    }
    void ShowMessageBox(const char* text, const char* caption) override {
        inner_.ShowMessageBox(text, caption);
    }
    [[noreturn]] void Exit(int status) override {
        inner_.Exit(status);
        std::abort();  // a host's Exit never returns
    }

  protected:
    // The host the calls go on to.
    Host& Inner() const { return inner_; }

  private:
    Host& inner_;
};

}  // namespace host
