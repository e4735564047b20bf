// The player's hands for a long scripted session. Every key read of the program (the frame's
// own poll and every pass of the pause, menu, options page and key test loops) takes the next
// step of a queue: some key events, and time that passes before them. The session queues
// steps between frames; a modal loop that reads on after its script is used up is a fault,
// and the keyboard answers it with ESCAPE and P (alternately pressed and released) until the
// loop gives up, so that a wrong turn fails the test instead of hanging it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <vector>

#include "base/scan_codes.h"
#include "platform/host/test/test_host.h"

namespace soak {

// The scan codes the player uses.
using namespace ::scan;

struct KeyStep {
    std::uint32_t waitMs = 0;  // time that passes before the events arrive
    std::vector<host::KeyEvent> events;
    std::function<void()> action;  // runs at that read, after the wait
};

class SoakKeyboard {
  public:
    // `onTime` runs whenever the keyboard moves the clock, with the new time; the session uses
    // it to pull the audio output along.
    SoakKeyboard(host::TestHost& host, std::function<void()> onTime);
    ~SoakKeyboard();
    SoakKeyboard(const SoakKeyboard&) = delete;
    SoakKeyboard& operator=(const SoakKeyboard&) = delete;

    // --- building the script ---
    SoakKeyboard& Down(std::uint8_t scanCode, std::uint32_t waitMs = 0);
    SoakKeyboard& Up(std::uint8_t scanCode, std::uint32_t waitMs = 0);
    // Down on one read, up on the next.
    SoakKeyboard& Tap(std::uint8_t scanCode, std::uint32_t waitMs = 0);
    // Reads that bring nothing, each after `waitMs`.
    SoakKeyboard& Idle(int reads, std::uint32_t waitMs);
    // One read that releases every key the script holds down.
    SoakKeyboard& ReleaseAll();
    // One read that brings nothing and runs `action`: a look at the program inside a loop.
    SoakKeyboard& Then(std::function<void()> action);

    bool Empty() const { return steps_.empty(); }
    bool IsDown(std::uint8_t scanCode) const { return held_.count(scanCode) != 0; }

    // Called by the session at the start of each frame; reads after the first one of a frame
    // come from a loop inside the frame.
    void BeginFrame() { readsThisFrame_ = 0; }
    // Reads answered with ESCAPE or P because the script had run out inside a loop.
    int DryReads() const { return dryReads_; }
    long ModalReads() const { return modalReads_; }

  private:
    void OnRead();

    host::TestHost& host_;
    std::function<void()> onTime_;
    std::deque<KeyStep> steps_;
    std::set<std::uint8_t> held_;  // down as the script will have left them
    int readsThisFrame_ = 0;
    int dryReads_ = 0;
    long modalReads_ = 0;
};

}  // namespace soak
