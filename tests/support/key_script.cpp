// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/key_script.h"

#include <cstdio>
#include <cstdlib>

namespace {
// Untimed: long enough for any wait loop to have seen the whole script; short enough to finish
// fast.
constexpr int kDryReadsBeforeEscape = 200;
// A program that ignores ESCAPE for this long is stuck; end the test run loudly.
constexpr int kDryReadsBeforeGivingUp = 200000;
// Timed: a pass of a loop inside a frame takes about this long on a real machine; the clock
// moves on by it at every such read so that time (and with it the music) goes on while a loop
// runs.
constexpr std::uint32_t kLoopReadMs = 2;
}  // namespace

KeyScript::KeyScript(host::TestHost& host, std::function<void()> onTime)
    : timedHost_(&host), onTime_(std::move(onTime)) {
    host.onKeyRead = [this](host::TestHost& h) { OnTimedRead(h); };
}

KeyScript::~KeyScript() {
    if (timedHost_ != nullptr) timedHost_->onKeyRead = nullptr;
}

KeyScript& KeyScript::Press(std::uint8_t scanCode, std::uint32_t waitMs) {
    held_.insert(scanCode);
    steps_.push_back({waitMs, {{scanCode, true, 0}}, nullptr});
    return *this;
}

KeyScript& KeyScript::Release(std::uint8_t scanCode, std::uint32_t waitMs) {
    held_.erase(scanCode);
    steps_.push_back({waitMs, {{scanCode, false, 0}}, nullptr});
    return *this;
}

KeyScript& KeyScript::Tap(std::uint8_t scanCode, std::uint32_t waitMs) {
    return Press(scanCode, waitMs).Release(scanCode);
}

KeyScript& KeyScript::QuickTap(std::uint8_t scanCode) {
    steps_.push_back({0, {{scanCode, true, 0}, {scanCode, false, 0}}, nullptr});
    return *this;
}

KeyScript& KeyScript::PressTogether(std::vector<std::uint8_t> scanCodes) {
    Step step;
    for (std::uint8_t code : scanCodes) {
        held_.insert(code);
        step.events.push_back({code, true, 0});
    }
    steps_.push_back(std::move(step));
    return *this;
}

KeyScript& KeyScript::Idle(int reads, std::uint32_t waitMs) {
    for (int i = 0; i < reads; ++i) steps_.push_back({waitMs, {}, nullptr});
    return *this;
}

KeyScript& KeyScript::ReleaseAll() {
    Step step;
    for (std::uint8_t scanCode : held_) step.events.push_back({scanCode, false, 0});
    held_.clear();
    steps_.push_back(std::move(step));
    return *this;
}

KeyScript& KeyScript::Then(std::function<void()> action) {
    steps_.push_back({0, {}, std::move(action)});
    return *this;
}

bool KeyScript::finished() const {
    for (const auto& step : steps_) {
        for (const host::KeyEvent& event : step.events) {
            if (event.down) return false;
        }
    }
    return true;
}

void KeyScript::Install(host::TestHost& host) {
    host.onKeyRead = [this](host::TestHost& h) { OnRead(h); };
}

void KeyScript::Advance(host::TestHost& host, std::uint32_t ms) {
    if (ms == 0) return;
    host.Advance(ms);
    if (onTime_) onTime_();
}

bool KeyScript::PlayNextStep(host::TestHost& host, std::uint32_t loopWaitMs) {
    if (steps_.empty()) {
        Advance(host, loopWaitMs);
        return false;
    }
    Step step = std::move(steps_.front());
    steps_.pop_front();
    Advance(host, loopWaitMs + step.waitMs);
    for (const host::KeyEvent& event : step.events) host.QueueKey(event.scanCode, event.down);
    if (step.action) step.action();
    return true;
}

void KeyScript::OnRead(host::TestHost& host) {
    ++reads_;
    if (PlayNextStep(host, 0)) return;
    if (++dryReads_ % kDryReadsBeforeEscape != 0) return;
    ranDry_ = true;
    escapeDown_ = !escapeDown_;
    host.QueueKey(scan::kEscape, escapeDown_);
    if (dryReads_ > kDryReadsBeforeGivingUp) {
        std::fputs("key script: the program keeps reading keys and never leaves\n", stderr);
        std::abort();
    }
}

void KeyScript::OnTimedRead(host::TestHost& host) {
    ++reads_;
    const bool insideLoop = ++readsThisFrame_ > 1;
    if (insideLoop) ++modalReads_;
    if (PlayNextStep(host, insideLoop ? kLoopReadMs : 0) || !insideLoop) return;
    // A loop reads on with nothing left to play: press and release the keys that end the
    // pause and the menu until it lets go.
    ++dryReads_;
    ranDry_ = true;
    const std::uint8_t way = (dryReads_ / 2) % 2 == 0 ? scan::kEscape : scan::kP;
    host.QueueKey(way, dryReads_ % 2 == 1);
}
