// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Fault injection for the platform stand-ins: a test says "the next N calls of operation X
// answer code C", and the stand-in for X asks TakeFault before doing its work. Operation names
// are the stand-in's own, such as "IDirectDrawSurface::Lock" or "MCI_PLAY", and every one of
// them is listed in kFaultOperations below: a stand-in can only ask for a listed name (checked
// when it is compiled), and a test that injects a name not in the list stops at once with a
// message instead of silently injecting nothing.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Every operation a stand-in answers for, grouped by the interface it belongs to.
inline constexpr auto kFaultOperations = std::to_array<std::string_view>(
    {// window
     "RegisterClassExA", "CreateWindowExA", "GetMessageA",
     // gdi
     "TextOutA", "LoadImageA", "CreateCompatibleDC", "StretchBlt",
     // ddraw
     "DirectDrawCreate", "IDirectDraw2::QueryInterface", "IDirectDraw2::SetCooperativeLevel",
     "IDirectDraw2::SetDisplayMode", "IDirectDraw2::CreateSurface",
     "IDirectDraw2::WaitForVerticalBlank", "IDirectDrawSurface::Lock", "IDirectDrawSurface::Unlock",
     "IDirectDrawSurface::BltFast", "IDirectDrawSurface::Flip",
     "IDirectDrawSurface::GetAttachedSurface", "IDirectDrawSurface::GetSurfaceDesc",
     "IDirectDrawSurface::SetColorKey", "IDirectDrawSurface::Restore", "IDirectDrawSurface::GetDC",
     "IDirectDrawSurface::ReleaseDC",
     // dinput
     "DirectInputCreateA", "IDirectInput::CreateDevice", "IDirectInputDevice::SetCooperativeLevel",
     "IDirectInputDevice::SetDataFormat", "IDirectInputDevice::SetProperty",
     "IDirectInputDevice::Acquire", "IDirectInputDevice::Unacquire",
     "IDirectInputDevice::GetDeviceData", "IDirectInputDevice::GetDeviceState",
     // dsound
     "DirectSoundCreate", "IDirectSound::SetCooperativeLevel", "IDirectSound::CreateSoundBuffer",
     "IDirectSound::DuplicateSoundBuffer", "IDirectSoundBuffer::GetCurrentPosition",
     "IDirectSoundBuffer::GetStatus", "IDirectSoundBuffer::Lock", "IDirectSoundBuffer::Unlock",
     "IDirectSoundBuffer::Play", "IDirectSoundBuffer::Stop", "IDirectSoundBuffer::SetVolume",
     "IDirectSoundBuffer::GetVolume",
     // mmio
     "mmioOpen", "mmioClose", "mmioRead", "mmioSeek", "mmioDescend", "mmioAscend",
     // mci: a whole command, or the narrower name of one set or status item
     "MCI_OPEN", "MCI_CLOSE", "MCI_PLAY", "MCI_STOP", "MCI_SET", "MCI_STATUS", "MCI_SET door open",
     "MCI_SET door closed", "MCI_SET time format", "MCI_STATUS mode", "MCI_STATUS media present",
     "MCI_STATUS number of tracks",
     // registry
     "RegOpenKeyEx", "RegSetValueEx", "RegQueryValueEx", "RegCloseKey"});

constexpr bool IsFaultOperation(std::string_view name) {
    for (std::string_view known : kFaultOperations) {
        if (known == name) return true;
    }
    return false;
}

// The name of one operation in kFaultOperations. Made from a string literal, the name is
// checked while compiling: a name not in the list does not compile.
class FaultOperation {
  public:
    consteval FaultOperation(const char* name) : name_(name) {
        if (!IsFaultOperation(name_)) throw "not an operation listed in kFaultOperations";
    }
    constexpr std::string_view Name() const { return name_; }

  private:
    std::string_view name_;
};

// The next `count` calls of `operation` answer `code` instead of doing their work. A later
// injection for the same operation is queued behind the earlier one. An operation that is not
// in kFaultOperations ends the process with a message naming it.
void InjectFault(std::string_view operation, int count, std::int32_t code);

// True while a fault is pending or the operations are being traced. The stand-ins ask
// TakeFault on every call, millions of times in a fast replay, so the common answer (nothing
// to do) is one load here instead of a call and a search.
extern std::atomic<bool> faultsWatched;
bool TakeWatchedFault(FaultOperation operation, std::int32_t& code);

// True (and the code in `code`) when a fault is pending for `operation`; consumes one call.
inline bool TakeFault(FaultOperation operation, std::int32_t& code) {
    if (!faultsWatched.load(std::memory_order_relaxed)) return false;
    return TakeWatchedFault(operation, code);
}

// Forgets every pending fault.
void ClearFaults();

// Since every stand-in operation asks TakeFault first, the names it is asked for are the
// platform calls in the order they were made. A test can record them: StartOperationTrace
// begins a new record, OperationTrace gives it, StopOperationTrace ends recording.
void StartOperationTrace();
std::vector<std::string> OperationTrace();
void StopOperationTrace();

}  // namespace platform
