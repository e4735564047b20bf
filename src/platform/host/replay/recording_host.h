// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The recording host: plays on the real host and writes everything it hands the game into a
// recording, so that the replay host can give the game exactly the same again.
#pragma once

#include <string>

#include "platform/host/host.h"
#include "platform/host/replay/recording_file.h"

namespace replay {

class RecordingHost final : public host::Host {
  public:
    explicit RecordingHost(host::Host& real) : real_(real) {}

    // Creates the file and writes its header; false with the reason in `error`.
    bool Open(const char* path, const Header& header, std::string& error) {
        return writer_.Open(path, header, error);
    }
    // The game has ended with `status`: writes the End record and closes the file.
    void Finish(int status) { writer_.Finish(status); }

    bool OpenDisplay() override;
    bool CreateMainWindow(const char* title, int width, int height) override;
    void DestroyMainWindow() override { real_.DestroyMainWindow(); }
    void SetCursorVisible(bool visible) override { real_.SetCursorVisible(visible); }
    void SetFullscreen(bool fullscreen) override { real_.SetFullscreen(fullscreen); }
    bool PollWindowEvent(host::WindowEvent& event) override;
    void WaitWindowEvent() override { real_.WaitWindowEvent(); }
    void WaitForEvents(std::uint32_t timeoutMs) override { real_.WaitForEvents(timeoutMs); }
    void PostCloseRequest() override { real_.PostCloseRequest(); }
    std::size_t ReadKeyEvents(host::KeyEvent* out, std::size_t max) override;
    void PresentFrame(const std::uint16_t* pixels, int pitchBytes, PixelLayout layout,
                      bool waitRetrace) override;
    void WaitRetrace() override { real_.WaitRetrace(); }
    bool StartAudio(host::AudioPullFn pull, void* user) override;
    void StopAudio() override { real_.StopAudio(); }
    void LockAudio() override { real_.LockAudio(); }
    void UnlockAudio() override { real_.UnlockAudio(); }
    std::uint32_t Milliseconds() override;
    std::int64_t CalendarSeconds() override;
    void Sleep(std::uint32_t ms) override { real_.Sleep(ms); }
    void CheckValues(std::uint64_t worldHash, std::uint64_t pictureHash) override;
    void ShowMessageBox(const char* text, const char* caption) override {
        real_.ShowMessageBox(text, caption);
    }
    // The fatal path ends here: the recording is finished first, so it keeps everything.
    [[noreturn]] void Exit(int status) override;

  private:
    host::Host& real_;
    RecordingWriter writer_;
    std::uint32_t frames_ = 0;
};

}  // namespace replay
