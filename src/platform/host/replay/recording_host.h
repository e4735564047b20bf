// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The recording host: plays on the real host and writes everything it hands the game into a
// recording, so that the replay host can give the game exactly the same again.
#pragma once

#include <string>

#include "platform/host/forwarding_host.h"
#include "platform/host/replay/recording_file.h"

namespace replay {

class RecordingHost final : public host::ForwardingHost {
  public:
    explicit RecordingHost(host::Host& real) : ForwardingHost(real) {}

    // Creates the file and writes its header; false with the reason in `error`.
    bool Open(const char* path, const Header& header, std::string& error) {
        return writer_.Open(path, header, error);
    }
    // The game has ended with `status`: writes the End record and closes the file.
    void Finish(int status) { writer_.Finish(status); }

    // The calls whose answers are recorded; the rest go on to the real host unchanged.
    bool OpenDisplay() override;
    bool CreateMainWindow(const char* title, int width, int height) override;
    bool PollWindowEvent(host::WindowEvent& event) override;
    std::size_t ReadKeyEvents(host::KeyEvent* out, std::size_t max) override;
    void PresentFrame(const std::uint16_t* pixels, int pitchBytes, PixelLayout layout,
                      bool waitRetrace) override;
    bool StartAudio(host::AudioPullFn pull, void* user) override;
    std::uint32_t Milliseconds() override;
    std::int64_t CalendarSeconds() override;
    void CheckValues(std::uint64_t worldHash, std::uint64_t pictureHash) override;
    // The fatal path ends here: the recording is finished first, so it keeps everything.
    [[noreturn]] void Exit(int status) override;

  private:
    RecordingWriter writer_;
    std::uint32_t frames_ = 0;
};

}  // namespace replay
