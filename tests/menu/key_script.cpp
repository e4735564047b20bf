/*
 * Builds the scripted keyboard that KeyScript declares. Each builder method appends steps to a
 * queue. Install hooks OnRead into the host's key reads, and each read hands out one step: its key
 * events are queued, then its action runs. When the queue is empty, every 200th dry read flips
 * ESCAPE down or up. Past 200000 dry reads the process aborts.
 */
#include "key_script.h"

#include <cstdio>
#include <cstdlib>

namespace {
// Long enough for any wait loop to have seen the whole script; short enough to finish fast.
constexpr int kDryReadsBeforeEscape = 200;
// A program that ignores ESCAPE for this long is stuck; end the test run loudly.
constexpr int kDryReadsBeforeGivingUp = 200000;
}  // namespace

KeyScript& KeyScript::Press(std::uint8_t scanCode) {
    // One step is one read's worth of events; the key stays down until a later Release step.
    steps_.push_back({{{scanCode, true, 0}}, nullptr});
    return *this;
}

KeyScript& KeyScript::Release(std::uint8_t scanCode) {
    steps_.push_back({{{scanCode, false, 0}}, nullptr});
    return *this;
}

KeyScript& KeyScript::Tap(std::uint8_t scanCode) {
    return Press(scanCode).Release(scanCode);
}

KeyScript& KeyScript::QuickTap(std::uint8_t scanCode) {
    steps_.push_back({{{scanCode, true, 0}, {scanCode, false, 0}}, nullptr});
    return *this;
}

KeyScript& KeyScript::PressTogether(std::vector<std::uint8_t> scanCodes) {
    std::vector<host::KeyEvent> step;
    for (std::uint8_t code : scanCodes) step.push_back({code, true, 0});
    steps_.push_back({step, nullptr});
    return *this;
}

KeyScript& KeyScript::Idle(int reads) {
    // Each empty step uses up one read and brings nothing, which gives a held key time to be
    // polled.
    for (int i = 0; i < reads; ++i) steps_.push_back({});
    return *this;
}

KeyScript& KeyScript::Then(std::function<void()> action) {
    steps_.push_back({{}, std::move(action)});
    return *this;
}

bool KeyScript::finished() const {
    for (const auto& step : steps_) {
        for (const host::KeyEvent& event : step.events) {
            // Only key-down events count, so a script holding nothing but trailing releases
            // already counts as finished.
            if (event.down) return false;
        }
    }
    return true;
}

void KeyScript::Install(host::TestHost& host) {
    host.onKeyRead = [this](host::TestHost& h) { OnRead(h); };
}

void KeyScript::OnRead(host::TestHost& host) {
    ++reads_;
    if (!steps_.empty()) {
        // The step leaves the queue before its action runs, so steps the action adds go after the
        // rest.
        Step step = std::move(steps_.front());
        steps_.pop_front();
        for (host::KeyEvent event : step.events) host.QueueKey(event.scanCode, event.down);
        if (step.action) step.action();
        return;
    }
    // Dry reads 1 to 199 return quietly; the 200th sends ESCAPE down, the 400th sends it up, and
    // so on.
    if (++dryReads_ % kDryReadsBeforeEscape != 0) return;
    ranDry_ = true;
    escapeDown_ = !escapeDown_;
    host.QueueKey(scan::kEscape, escapeDown_);
    // This is checked only on reads that send ESCAPE, so the abort comes at the first such read
    // past the limit.
    if (dryReads_ > kDryReadsBeforeGivingUp) {
        std::fputs("key script: the program keeps reading keys and never leaves\n", stderr);
        std::abort();
    }
}
