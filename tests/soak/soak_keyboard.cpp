#include "soak_keyboard.h"

namespace soak {

namespace {

// A pass of a loop inside a frame takes about this long on a real machine; the clock moves
// on by it at every read so that time (and with it the music) goes on while a loop runs.
constexpr std::uint32_t kLoopReadMs = 2;

}  // namespace

SoakKeyboard::SoakKeyboard(host::TestHost& host, std::function<void()> onTime)
    : host_(host), onTime_(std::move(onTime)) {
    host_.onKeyRead = [this](host::TestHost&) { OnRead(); };
}

SoakKeyboard::~SoakKeyboard() {
    host_.onKeyRead = nullptr;
}

SoakKeyboard& SoakKeyboard::Down(std::uint8_t scanCode, std::uint32_t waitMs) {
    held_.insert(scanCode);
    steps_.push_back({waitMs, {{scanCode, true, 0}}});
    return *this;
}

SoakKeyboard& SoakKeyboard::Up(std::uint8_t scanCode, std::uint32_t waitMs) {
    held_.erase(scanCode);
    steps_.push_back({waitMs, {{scanCode, false, 0}}});
    return *this;
}

SoakKeyboard& SoakKeyboard::Tap(std::uint8_t scanCode, std::uint32_t waitMs) {
    Down(scanCode, waitMs);
    return Up(scanCode);
}

SoakKeyboard& SoakKeyboard::Idle(int reads, std::uint32_t waitMs) {
    for (int i = 0; i < reads; ++i) steps_.push_back({waitMs, {}});
    return *this;
}

SoakKeyboard& SoakKeyboard::ReleaseAll() {
    KeyStep step;
    for (std::uint8_t scanCode : held_) step.events.push_back({scanCode, false, 0});
    held_.clear();
    steps_.push_back(std::move(step));
    return *this;
}

SoakKeyboard& SoakKeyboard::Then(std::function<void()> action) {
    steps_.push_back({0, {}, std::move(action)});
    return *this;
}

void SoakKeyboard::OnRead() {
    const bool insideLoop = ++readsThisFrame_ > 1;
    if (insideLoop) ++modalReads_;
    std::uint32_t wait = insideLoop ? kLoopReadMs : 0;
    if (!steps_.empty()) {
        KeyStep step = std::move(steps_.front());
        steps_.pop_front();
        wait += step.waitMs;
        if (wait > 0) {
            host_.Advance(wait);
            onTime_();
        }
        for (const host::KeyEvent& event : step.events) host_.QueueKey(event.scanCode, event.down);
        if (step.action) step.action();
        return;
    }
    if (wait > 0) {
        host_.Advance(wait);
        onTime_();
    }
    if (!insideLoop) return;
    // A loop reads on with nothing left to play: press and release the keys that end the
    // pause and the menu until it lets go.
    ++dryReads_;
    const std::uint8_t way = (dryReads_ / 2) % 2 == 0 ? kEscape : kP;
    host_.QueueKey(way, dryReads_ % 2 == 1);
}

}  // namespace soak
