// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The host seam: everything the game needs from the world outside the process.
// The platform layer (src/platform) is the only code that talks to a Host; the game's
// subsystems talk to the platform layer. Two hosts exist: the SDL host that players run and
// the scripted host that tests drive.
#pragma once

#include <cstddef>
#include <cstdint>

#include "util/frame_format.h"

namespace host {

// What the window tells the program. Activation follows focus (and the first showing of the
// window); a close request comes from the window's close button, SIGTERM or a posted close; a
// mode change follows the player switching between full screen and a window (Alt+Enter).
enum class WindowEventKind { Activated, Deactivated, CloseRequested, ModeChanged };

struct WindowEvent {
    WindowEventKind kind;
    bool fullscreen = false;  // ModeChanged: the mode the window is in now
};

// One keyboard transition, already in the keyboard's scan-code numbering (PC set-1 codes,
// extended keys at 0x80 + code). Auto-repeat never reaches here.
struct KeyEvent {
    std::uint8_t scanCode;
    bool down;
    std::uint32_t timeMs;
    // Sent by a gamepad control standing in for the key: the keyboard device turns it into
    // the key the player bound to that key's action.
    bool fromPad = false;
};

// Audio output format of every host: signed 16-bit interleaved stereo at this rate.
inline constexpr int kAudioRate = 44100;
inline constexpr int kAudioChannels = 2;

// Called by the host to fill `frames` stereo frames. On the SDL host this runs on the audio
// thread, between LockAudio/UnlockAudio of the main thread.
using AudioPullFn = void (*)(std::int16_t* out, int frames, void* user);

class Host {
  public:
    virtual ~Host() = default;

    // Window. OpenDisplay connects to the display system (false, with the reason on stderr,
    // when there is none); CreateMainWindow returns false when no window can be made.
    virtual bool OpenDisplay() = 0;
    virtual bool CreateMainWindow(const char* title, int width, int height) = 0;
    virtual void DestroyMainWindow() = 0;
    virtual void SetCursorVisible(bool visible) = 0;
    // The mode the main window opens in, or switches to when it exists already. Without a
    // call the host chooses (the SDL host: full screen unless BRAKMOOR_WINDOWED asks for a
    // window).
    virtual void SetFullscreen(bool fullscreen) = 0;
    // Takes the next window event without waiting; false when none is pending.
    virtual bool PollWindowEvent(WindowEvent& event) = 0;
    // Blocks until a window event is pending (the event stays queued).
    virtual void WaitWindowEvent() = 0;
    // Blocks until a key or window event is pending or `timeoutMs` milliseconds have passed
    // (the events stay queued). Every loop that waits for the player sleeps here.
    virtual void WaitForEvents(std::uint32_t timeoutMs) = 0;
    // Queues a close request behind whatever is already pending.
    virtual void PostCloseRequest() = 0;

    // Keyboard. Moves up to `max` pending key events, oldest first, into `out`; returns how
    // many. Pending events beyond `max` stay queued.
    virtual std::size_t ReadKeyEvents(KeyEvent* out, std::size_t max) = 0;

    // Display. Shows a frame of kFrameWidth x kFrameHeight pixels; `pitchBytes` is the distance
    // between rows. With `waitRetrace` the call returns after the next vertical retrace, like a
    // hardware flip.
    virtual void PresentFrame(const std::uint16_t* pixels, int pitchBytes, PixelLayout layout,
                              bool waitRetrace) = 0;
    // Waits for the start of the next vertical retrace without showing anything new.
    virtual void WaitRetrace() = 0;

    // Audio. StartAudio begins pulling from `pull`; false when no output could be opened at
    // all (the SDL host falls back to a silent output before giving up). Lock/Unlock keep the
    // pull from running while the main thread changes what it reads.
    virtual bool StartAudio(AudioPullFn pull, void* user) = 0;
    virtual void StopAudio() = 0;
    virtual void LockAudio() = 0;
    virtual void UnlockAudio() = 0;

    // Time.
    virtual std::uint32_t Milliseconds() = 0;    // wraps at 2^32
    virtual std::int64_t CalendarSeconds() = 0;  // seconds since the epoch
    virtual void Sleep(std::uint32_t ms) = 0;

    // Check values of the game's state (the world and the picture last shown), handed down
    // every 60 frames and when the game ends. Only a recording or replaying host uses them.
    virtual void CheckValues(std::uint64_t /*worldHash*/, std::uint64_t /*pictureHash*/) {}

    // A modal error box; the caller also writes caption and text to stderr.
    virtual void ShowMessageBox(const char* text, const char* caption) = 0;
    // Ends the process with `status`.
    [[noreturn]] virtual void Exit(int status) = 0;
};

// The host in use. Set once by main() (or by a test) before anything else runs.
Host& Current();
void Install(Host* host);

// Holds the audio lock for a scope.
class AudioLock {
  public:
    AudioLock() { Current().LockAudio(); }
    ~AudioLock() { Current().UnlockAudio(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
};

}  // namespace host
