// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/winapi/dinput_keyboard.h"

#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/engine/screen_refresh.h"
#include "platform/fault_injection.h"
#include "platform/host/host.h"

namespace platform {

namespace {

constexpr DWORD kKeyDownData = 0x80;
constexpr std::size_t kKeyCount = 256;
// A buffer larger than this is refused; the game asks for 16.
constexpr DWORD kLargestBuffer = 1024;
// Host events are taken in chunks of this many until the host has none left.
constexpr std::size_t kHostChunk = 64;

// The key each key sent by a gamepad stands for now (see SetPadKey).
std::array<std::uint8_t, kKeyCount>& PadKeys() {
    static std::array<std::uint8_t, kKeyCount> keys = [] {
        std::array<std::uint8_t, kKeyCount> identity{};
        for (std::size_t code = 0; code < kKeyCount; ++code) {
            identity[code] = static_cast<std::uint8_t>(code);
        }
        return identity;
    }();
    return keys;
}

class KeyboardDevice final : public IDirectInputDevice {
  public:
    HRESULT SetCooperativeLevel(HWND, DWORD flags) override {
        HRESULT injected = DI_OK;
        if (Fault("IDirectInputDevice::SetCooperativeLevel", injected)) return injected;
        const DWORD sharing = flags & (DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE);
        const DWORD focus = flags & (DISCL_FOREGROUND | DISCL_BACKGROUND);
        if ((flags & ~DWORD{0x0F}) != 0 ||
            (sharing != DISCL_EXCLUSIVE && sharing != DISCL_NONEXCLUSIVE) ||
            (focus != DISCL_FOREGROUND && focus != DISCL_BACKGROUND)) {
            return DIERR_INVALIDPARAM;
        }
        if (acquired_) return DIERR_ACQUIRED;
        return injected;
    }

    HRESULT SetDataFormat(const DIDATAFORMAT* format) override {
        HRESULT injected = DI_OK;
        if (Fault("IDirectInputDevice::SetDataFormat", injected)) return injected;
        if (format == nullptr || format->dwDataSize != kKeyCount) return DIERR_INVALIDPARAM;
        if (acquired_) return DIERR_ACQUIRED;
        formatSet_ = true;
        return injected;
    }

    HRESULT SetProperty(DIPROPERTY property, const DIPROPHEADER* header) override {
        HRESULT injected = DI_OK;
        if (Fault("IDirectInputDevice::SetProperty", injected)) return injected;
        if (header == nullptr || header->dwHeaderSize != sizeof(DIPROPHEADER)) {
            return DIERR_INVALIDPARAM;
        }
        if (property != DIPROP_BUFFERSIZE) return DIERR_UNSUPPORTED;
        // The buffer size belongs to the whole device.
        if (header->dwSize != sizeof(DIPROPDWORD) || header->dwHow != DIPH_DEVICE ||
            header->dwObj != 0) {
            return DIERR_INVALIDPARAM;
        }
        const DWORD size = reinterpret_cast<const DIPROPDWORD*>(header)->dwData;
        if (size > kLargestBuffer) return DIERR_INVALIDPARAM;
        if (acquired_) return DIERR_ACQUIRED;
        // Room for the whole buffer now, so reading never allocates.
        buffer_.assign(size, DIDEVICEOBJECTDATA{});
        head_ = 0;
        buffered_ = 0;
        overflowed_ = false;
        return injected;
    }

    HRESULT Acquire() override {
        HRESULT injected = DI_OK;
        if (Fault("IDirectInputDevice::Acquire", injected)) return injected;
        if (!formatSet_) return DIERR_INVALIDPARAM;
        if (acquired_) return injected == DI_OK ? DI_NOEFFECT : injected;
        acquired_ = true;
        lost_ = false;
        return injected;
    }

    HRESULT Unacquire() override {
        HRESULT injected = DI_OK;
        if (Fault("IDirectInputDevice::Unacquire", injected)) return injected;
        lost_ = false;
        if (!acquired_) return injected == DI_OK ? DI_NOEFFECT : injected;
        acquired_ = false;
        ForgetBufferedEvents();
        return injected;
    }

    HRESULT GetDeviceData(DWORD objectDataSize, DIDEVICEOBJECTDATA* data, DWORD* count,
                          DWORD flags) override {
        // Drawing done straight on the visible surface is shown before every read.
        RefreshScreen();
        HRESULT injected = DI_OK;
        if (Fault("IDirectInputDevice::GetDeviceData", injected)) {
            if (injected == DIERR_INPUTLOST) LoseAcquisition();
            if (count != nullptr) *count = 0;
            return injected;
        }
        if (count == nullptr || objectDataSize != sizeof(DIDEVICEOBJECTDATA) || flags != 0) {
            return DIERR_INVALIDPARAM;
        }
        const DWORD wanted = *count;
        *count = 0;
        if (lost_) return DIERR_INPUTLOST;
        if (!acquired_) return DIERR_NOTACQUIRED;
        if (buffer_.empty()) return DIERR_NOTBUFFERED;
        TakeHostEvents();
        DWORD moved = 0;
        while (moved < wanted && buffered_ > 0) {
            if (data != nullptr) data[moved] = buffer_[head_];
            head_ = (head_ + 1) % buffer_.size();
            --buffered_;
            ++moved;
        }
        *count = moved;
        const bool overflowed = overflowed_;
        overflowed_ = false;
        if (overflowed) return DI_BUFFEROVERFLOW;
        return injected;
    }

    HRESULT GetDeviceState(DWORD size, void* state) override {
        RefreshScreen();
        HRESULT injected = DI_OK;
        if (Fault("IDirectInputDevice::GetDeviceState", injected)) {
            if (injected == DIERR_INPUTLOST) LoseAcquisition();
            return injected;
        }
        if (state == nullptr || size != kKeyCount) return DIERR_INVALIDPARAM;
        if (lost_) return DIERR_INPUTLOST;
        if (!acquired_) return DIERR_NOTACQUIRED;
        TakeHostEvents();
        std::memcpy(state, keys_.data(), kKeyCount);
        return injected;
    }

    ULONG Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

  private:
    ~KeyboardDevice() override = default;

    // True when a failure was injected for `operation` (answered in `code`); an injected
    // success code stays in `code` for the caller to answer after doing its work.
    static bool Fault(FaultOperation operation, HRESULT& code) {
        HRESULT injected = DI_OK;
        if (!TakeFault(operation, injected)) return false;
        code = injected;
        return injected < 0;
    }

    void LoseAcquisition() {
        acquired_ = false;
        lost_ = true;
        ForgetBufferedEvents();
    }

    void ForgetBufferedEvents() {
        head_ = 0;
        buffered_ = 0;
        overflowed_ = false;
    }

    // Takes every key event the host has waiting. The key state follows each one; the buffer
    // keeps them while it has room, and a full buffer marks the events beyond it as lost.
    void TakeHostEvents() {
        std::size_t got = 0;
        do {
            got = host::Current().ReadKeyEvents(hostEvents_.data(), hostEvents_.size());
            for (std::size_t i = 0; i < got; ++i) Record(hostEvents_[i]);
        } while (got == hostEvents_.size());
    }

    void Record(const host::KeyEvent& event) {
        const std::uint8_t scanCode = event.fromPad ? PadKeys()[event.scanCode] : event.scanCode;
        keys_[scanCode] = event.down ? kKeyDownData : 0;
        ++sequence_;
        if (buffered_ == buffer_.size()) {
            overflowed_ = true;
            return;
        }
        buffer_[(head_ + buffered_) % buffer_.size()] = {scanCode, event.down ? kKeyDownData : 0,
                                                         event.timeMs, sequence_};
        ++buffered_;
    }

    ULONG references_ = 1;
    bool formatSet_ = false;
    bool acquired_ = false;
    bool lost_ = false;
    std::vector<DIDEVICEOBJECTDATA> buffer_;  // a ring of the buffer-size property's length
    std::size_t head_ = 0;
    std::size_t buffered_ = 0;
    bool overflowed_ = false;
    DWORD sequence_ = 0;
    std::array<std::uint8_t, kKeyCount> keys_{};
    // Where the host's events land; a member, as a local array of them was set up afresh on
    // every poll of a loop that polls without end.
    std::array<host::KeyEvent, kHostChunk> hostEvents_{};
};

}  // namespace

IDirectInputDevice* CreateKeyboardDevice() {
    return new KeyboardDevice();
}

void SetPadKey(std::uint8_t padKey, std::uint8_t playerKey) {
    PadKeys()[padKey] = playerKey;
}

}  // namespace platform
