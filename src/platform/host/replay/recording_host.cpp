// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host/replay/recording_host.h"

#include <algorithm>
#include <cstdlib>

#include "platform/host/replay/window_event_code.h"

namespace replay {

bool RecordingHost::OpenDisplay() {
    const bool opened = Inner().OpenDisplay();
    writer_.Flag(Tag::DisplayOpened, opened);
    return opened;
}

bool RecordingHost::CreateMainWindow(const char* title, int width, int height) {
    const bool created = Inner().CreateMainWindow(title, width, height);
    writer_.Flag(Tag::WindowCreated, created);
    return created;
}

bool RecordingHost::PollWindowEvent(host::WindowEvent& event) {
    const bool got = Inner().PollWindowEvent(event);
    // Only the events are kept, at the look that took them: the waiting loops look at the
    // window on every pass, and wherever the recording holds no window event next, the replay
    // finds nothing there.
    if (got) writer_.WindowPoll(WindowEventCode(event));
    return got;
}

std::size_t RecordingHost::ReadKeyEvents(host::KeyEvent* out, std::size_t max) {
    const std::size_t got = Inner().ReadKeyEvents(out, std::min(max, kMaxKeysPerRead));
    writer_.Keys(out, got);
    return got;
}

void RecordingHost::PresentFrame(const std::uint16_t* pixels, int pitchBytes, PixelLayout layout,
                                 bool waitRetrace) {
    Inner().PresentFrame(pixels, pitchBytes, layout, waitRetrace);
    ++frames_;
    writer_.Present();
}

bool RecordingHost::StartAudio(host::AudioPullFn pull, void* user) {
    const bool started = Inner().StartAudio(pull, user);
    writer_.Flag(Tag::AudioStarted, started);
    return started;
}

std::uint32_t RecordingHost::Milliseconds() {
    const std::uint32_t ms = Inner().Milliseconds();
    writer_.Clock(ms);
    return ms;
}

std::int64_t RecordingHost::CalendarSeconds() {
    const std::int64_t seconds = Inner().CalendarSeconds();
    writer_.Calendar(seconds);
    return seconds;
}

void RecordingHost::CheckValues(std::uint64_t worldHash, std::uint64_t pictureHash) {
    writer_.Check(frames_, worldHash, pictureHash);
}

void RecordingHost::Exit(int status) {
    writer_.Finish(status);
    Inner().Exit(status);
    std::abort();  // a host's Exit never returns
}

}  // namespace replay
