// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The replay host: gives the game, call for call, what a recording says the host gave it, and
// compares the game's check values with the recorded ones. The real host still shows the
// frames (and, at the recorded pace, plays the sound); live keys do not reach the game, and
// Escape or closing the window ends the replay.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/host/forwarding_host.h"
#include "platform/host/replay/recording_file.h"

namespace replay {

// Exit statuses of a replay.
inline constexpr int kReplayMatched = 0;
inline constexpr int kReplayUnreadable = 2;
inline constexpr int kReplayDiverged = 3;
// The recording was cut short and matched up to its last whole frame.
inline constexpr int kReplayCutShort = 4;

class ReplayHost final : public host::ForwardingHost {
  public:
    // `fast`: no pacing, no sound, a frame shown now and then only; `showFrames` false: none
    // at all, for a run without a display.
    ReplayHost(host::Host& real, Recording recording, bool fast, bool showFrames = true);

    // The game has ended with `status`. Says on stderr how the replay went and returns the
    // exit status of the replay.
    int Finish(int status);

    // How this machine differs from the recording one (FirstMachineDifference), named with
    // any divergence as its likely cause; "" when it does not.
    void NoteMachineDifference(std::string difference) {
        machineDifference_ = std::move(difference);
    }

    std::uint32_t FramesShown() const { return frames_; }
    std::uint32_t ChecksMatched() const { return checks_; }

    // The calls answered from the recording; the window's look and the audio lock go on to the
    // real host unchanged.
    bool OpenDisplay() override;
    bool CreateMainWindow(const char* title, int width, int height) override;
    bool PollWindowEvent(host::WindowEvent& event) override;
    // The recording holds the event the game waited for next; anything else is a divergence.
    void WaitWindowEvent() override;
    // Lets the recorded time run on by `timeoutMs`, up to the next recorded clock reading or
    // key, and waits for the wall clock to catch up; at full speed it returns at once.
    void WaitForEvents(std::uint32_t timeoutMs) override;
    void PostCloseRequest() override {}
    std::size_t ReadKeyEvents(host::KeyEvent* out, std::size_t max) override;
    void PresentFrame(const std::uint16_t* pixels, int pitchBytes, PixelLayout layout,
                      bool waitRetrace) override;
    void WaitRetrace() override {}
    bool StartAudio(host::AudioPullFn pull, void* user) override;
    void StopAudio() override;
    std::uint32_t Milliseconds() override;
    std::int64_t CalendarSeconds() override;
    void Sleep(std::uint32_t ms) override { WaitForEvents(ms); }
    void CheckValues(std::uint64_t worldHash, std::uint64_t pictureHash) override;
    void ShowMessageBox(const char* text, const char* caption) override;
    [[noreturn]] void Exit(int status) override;

  private:
    // The next record, which must be of kind `tag`; anything else means the game has taken
    // another path than the recorded one, and the replay ends.
    const Record& Next(Tag tag, Tag runTag = Tag::End);
    [[noreturn]] void Diverged(const std::string& what);
    // Names the machine's difference from the recording one on stderr, if there is one.
    void SayMachineDifference() const;
    [[noreturn]] void End(int status);
    // Moves the recorded time reached on to `recordedMs` (never back) and waits until the wall
    // clock has caught up with it.
    void PaceTo(std::uint32_t recordedMs);
    // The recorded time the replay reaches next: that of the next clock reading or key among
    // the records just ahead; nothing when none is near.
    std::optional<std::uint32_t> NextRecordedTime() const;
    // True when the next record is a window event (and no run is being taken).
    bool WindowEventIsNext() const;
    // Reads the player's own keys and window: Escape or a close request ends the replay.
    void WatchLiveInput(bool now);

    Recording recording_;
    bool fast_;
    bool showFrames_;
    std::size_t next_ = 0;  // the byte of recording_.records where the next record starts
    Record taken_;          // the record Next took last
    std::string machineDifference_;
    std::uint32_t runLeft_ = 0;  // repeats left of the run record just taken
    Tag runTag_ = Tag::End;
    std::uint32_t lastClock_ = 0;
    std::uint32_t frames_ = 0;
    std::uint32_t checks_ = 0;
    bool audioStarted_ = false;
    bool paceStarted_ = false;
    std::uint32_t paceRecordedStart_ = 0;
    std::uint32_t paceRealStart_ = 0;
    std::uint32_t paceReachedMs_ = 0;  // the recorded time the replay has reached
    std::uint32_t lastShownMs_ = 0;
    std::uint32_t lastWatchMs_ = 0;
    std::uint32_t watchLooks_ = 0;  // looks at the live input since the start, with --fast
};

}  // namespace replay
