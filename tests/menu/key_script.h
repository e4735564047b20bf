// A keyboard that a test plays to the menu: the program's busy loops read the keyboard again
// and again, so each read is handed the next step of the script (some key events, or none).
// When the script is used up and the program still reads, the script presses ESCAPE (down on
// one read, up on the next) until the loops give up, and says so: a menu that should have
// closed would otherwise spin for ever.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "base/scan_codes.h"
#include "platform/host/test/test_host.h"

class KeyScript {
  public:
    // One read later the key goes down (and stays down).
    KeyScript& Press(std::uint8_t scanCode);
    // One read later the key goes up.
    KeyScript& Release(std::uint8_t scanCode);
    // Press, then release on the following read.
    KeyScript& Tap(std::uint8_t scanCode);
    // Down and up again within a single read, quicker than any poll.
    KeyScript& QuickTap(std::uint8_t scanCode);
    // Several keys go down on the same read.
    KeyScript& PressTogether(std::vector<std::uint8_t> scanCodes);
    // Reads that bring nothing new.
    KeyScript& Idle(int reads);
    // Runs `action` on the next read (which brings no key): the moment to look at the screen
    // between two keys.
    KeyScript& Then(std::function<void()> action);

    // Plays the script on every key read of `host`; the script must outlive the host's use.
    void Install(host::TestHost& host);

    // True when the program read on after the script ended and had to be sent ESCAPE.
    bool ranDry() const { return ranDry_; }
    // True when every key press of the script has been handed out (releases after the last
    // press may remain: a loop that closed on a key-down never reads them).
    bool finished() const;
    // Key reads so far.
    int reads() const { return reads_; }

  private:
    void OnRead(host::TestHost& host);

    struct Step {
        std::vector<host::KeyEvent> events;
        std::function<void()> action;
    };
    std::deque<Step> steps_;
    bool ranDry_ = false;
    int reads_ = 0;
    int dryReads_ = 0;
    bool escapeDown_ = false;
};
