// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The scripted keyboard every test plays to the program: each key read of the program (the
// frame's own poll and every pass of the pause, menu, options page and key test loops) takes
// the next step of a script: some key events, and optionally time that passes before them.
//
// A loop that reads on after the script is used up would spin for ever; the keyboard answers
// it with the keys that end the loops until it gives up, so a wrong turn fails the test instead
// of hanging it:
//   - untimed (Install): every 200th read past the end presses or releases ESCAPE, and the
//     script says it ran dry; a program that keeps reading for 200000 reads ends the run.
//   - timed (the constructor with a clock): the owner calls BeginFrame before each frame; a
//     read after the first of a frame comes from a loop inside it and moves the host's clock
//     on by a loop pass, and such a read past the end presses or releases ESCAPE and P in turn.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <vector>

#include "platform/host/test/test_host.h"
#include "util/scan_codes.h"

class KeyScript {
  public:
    // Untimed; Install plays it.
    KeyScript() = default;
    // Timed, and playing on `host` at once until destroyed. `onTime` runs whenever the script
    // moves the clock (the owner pulls the audio output along).
    KeyScript(host::TestHost& host, std::function<void()> onTime);
    ~KeyScript();
    KeyScript(const KeyScript&) = delete;
    KeyScript& operator=(const KeyScript&) = delete;

    // One read later the key goes down (and stays down); `waitMs` passes before that read.
    KeyScript& Press(std::uint8_t scanCode, std::uint32_t waitMs = 0);
    // One read later the key goes up.
    KeyScript& Release(std::uint8_t scanCode, std::uint32_t waitMs = 0);
    // Press, then release on the following read.
    KeyScript& Tap(std::uint8_t scanCode, std::uint32_t waitMs = 0);
    // Down and up again within a single read, quicker than any poll.
    KeyScript& QuickTap(std::uint8_t scanCode);
    // Several keys go down on the same read.
    KeyScript& PressTogether(std::vector<std::uint8_t> scanCodes);
    // Reads that bring nothing new, each after `waitMs`.
    KeyScript& Idle(int reads, std::uint32_t waitMs = 0);
    // One read that releases every key the script holds down.
    KeyScript& ReleaseAll();
    // Runs `action` on the next read (which brings no key): the moment to look at the screen
    // or the program between two keys.
    KeyScript& Then(std::function<void()> action);

    // Plays the script on every key read of `host`; the script must outlive the host's use.
    void Install(host::TestHost& host);

    bool Empty() const { return steps_.empty(); }
    // Down as the script will have left it.
    bool IsDown(std::uint8_t scanCode) const { return held_.count(scanCode) != 0; }
    // True when the program read on after the script ended and had to be sent ESCAPE.
    bool ranDry() const { return ranDry_; }
    // True when every key press of the script has been handed out (releases after the last
    // press may remain: a loop that closed on a key-down never reads them).
    bool finished() const;
    // Key reads so far.
    int reads() const { return reads_; }

    // Timed only: the start of a frame; reads past the end answered inside loops; reads from
    // loops inside frames.
    void BeginFrame() { readsThisFrame_ = 0; }
    int DryReads() const { return dryReads_; }
    long ModalReads() const { return modalReads_; }

  private:
    struct Step {
        std::uint32_t waitMs = 0;
        std::vector<host::KeyEvent> events;
        std::function<void()> action;
    };

    // Plays the next step, `loopWaitMs` and the step's wait after moving the clock; false
    // (after moving the clock by `loopWaitMs`) when the script is used up.
    bool PlayNextStep(host::TestHost& host, std::uint32_t loopWaitMs);
    void OnRead(host::TestHost& host);
    void OnTimedRead(host::TestHost& host);
    void Advance(host::TestHost& host, std::uint32_t ms);

    host::TestHost* timedHost_ = nullptr;
    std::function<void()> onTime_;
    std::deque<Step> steps_;
    std::set<std::uint8_t> held_;
    bool ranDry_ = false;
    int reads_ = 0;
    int dryReads_ = 0;
    bool escapeDown_ = false;
    int readsThisFrame_ = 0;
    long modalReads_ = 0;
};
