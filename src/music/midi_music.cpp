// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "music/midi_music.h"

#include <string>

#include "base/fatal_error.h"
#include "music/mci_error_log.h"
#include "platform/winapi/mci.h"
#include "platform/winapi/window.h"

namespace {

// Zero while no sequencer is open. midiClose resets it, so a second close sends nothing.
MCIDEVICEID midiDeviceId = 0;
bool midiEnabled = false;
// Only set once the first play has started. While it is false, CheckEndOfSong never restarts the
// song.
bool midiRepeat = false;
bool midiPaused = false;
bool midiStopped = false;

// MCI posts its notify message to this window when a play started with MCI_NOTIFY ends.
DWORD_PTR MainWindowCallback() {
    return reinterpret_cast<DWORD_PTR>(GetMainWindow());
}

// A device operation failed: close the device, log, and end the program.
[[noreturn]] void DeviceFailure(const char* logText, const char* message, MCIERROR code) {
    // The device is closed before the log is written, and only then does the message end the
    // program.
    midiClose();
    mciLogError(logText, MCI_LOG_MIDI, static_cast<int>(code));
    ReportFatalError(message, "Midi Error");
}

// The song ends by itself; the next command that finds the device stopped starts it again.
void CheckEndOfSong() {
    // Paused or stopped music also reads as stopped mode, so these flags keep the poll from
    // restarting it.
    if (!midiRepeat || midiPaused || midiStopped) return;
    MCI_STATUS_PARMS status{};
    status.dwItem = MCI_STATUS_MODE;
    status.dwReturn = 0;
    mciSendCommandA(midiDeviceId, MCI_STATUS, MCI_STATUS_ITEM,
                    reinterpret_cast<DWORD_PTR>(&status));
    // The mode is only polled on midiProcess calls. The song therefore restarts at the first
    // command after it ends, and a caller that sends MIDI_UPDATE regularly keeps the gap short.
    if (status.dwReturn == MCI_MODE_STOP) midiRestart();
}

}  // namespace

void midiGetSong(MidiSong& song) {
    song.fileName = "sfx/Cccool.sfq";
    song.repeat = true;
}

void midiInit(bool enable) {
    if (!enable) {
        midiEnabled = false;
        return;
    }
    midiEnabled = true;
    MidiSong song{};
    midiGetSong(song);

    MCI_OPEN_PARMS open{};
    open.lpstrDeviceType = "sequencer";
    // With MCI_OPEN_ELEMENT the sequencer opens this file as the device's element.
    open.lpstrElementName = song.fileName;
    MCIERROR error = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT,
                                     reinterpret_cast<DWORD_PTR>(&open));
    if (error != 0) {
        mciLogError("Can't Open Midi File! \n", MCI_LOG_MIDI, static_cast<int>(error));
        // The log names the cause, but a player sees the message first: it says the cause
        // too (no soundfont, a damaged song, ...) under the game's own words.
        char cause[200];
        mciGetErrorStringA(error, cause, sizeof cause);
        // The device's text for the code is added below the game's own words, so the message shows
        // the cause without the log.
        const std::string text =
            std::string("Can't open MIDI File!!!: Error Logged to file\n") + cause;
        // The song's file name serves as the message box caption.
        ReportFatalError(text.c_str(), song.fileName);
    }
    midiDeviceId = open.wDeviceID;

    MCI_PLAY_PARMS play{};
    play.dwCallback = MainWindowCallback();
    error = mciSendCommandA(midiDeviceId, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play));
    if (error != 0) {
        midiClose();
        mciLogError("Can't Play Midi File! \n", MCI_LOG_MIDI, static_cast<int>(error));
        ReportFatalError("Can't Play Midi on Start up! Error Logged to file", song.fileName);
    }
    midiPaused = false;
    midiStopped = false;
    // Repeat is only armed once the song is playing.
    midiRepeat = song.repeat;
}

void midiProcess(int command) {
    if (!midiEnabled) return;
    switch (command) {
        case MIDI_STOP:
            midiStop();
            midiStopped = true;
            break;
        case MIDI_RESTART:
            // Plays from position 0 without changing the paused or stopped flags.
            midiRestart();
            break;
        case MIDI_PLAY:
            // Plays on from the current position, unlike MIDI_RESTART, and leaves the flags as
            // they are.
            midiResume();
            break;
        case MIDI_PAUSE:
            // Pause sends the same stop as MIDI_STOP and differs only in the flag. MIDI_RESUME
            // then plays on with no start position.
            midiStop();
            midiPaused = true;
            break;
        case MIDI_RESUME:
            midiResume();
            midiPaused = false;
            break;
        case MIDI_UPDATE:
            break;
        case MIDI_CLOSE:
            midiClose();
            break;
        default:
            ReportFatalError("Bad midi command", "MIDI ERROR");
    }
    // Every command, including MIDI_UPDATE, also checks whether the song has ended.
    CheckEndOfSong();
}

void midiStop() {
    MCI_GENERIC_PARMS generic{};
    const MCIERROR error =
        mciSendCommandA(midiDeviceId, MCI_STOP, 0, reinterpret_cast<DWORD_PTR>(&generic));
    if (error != 0) {
        DeviceFailure("Midi Stop Failed! \n", "Midi Stop Failed! Error Logged to file", error);
    }
}

void midiResume() {
    MCI_PLAY_PARMS play{};
    // Without MCI_FROM the play continues from where the device stands.
    play.dwCallback = MainWindowCallback();
    const MCIERROR error =
        mciSendCommandA(midiDeviceId, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play));
    if (error != 0) {
        DeviceFailure("Midi Resume Failed! \n", "Midi Resume Failed! Error Logged to file", error);
    }
}

void midiRestart() {
    MCI_PLAY_PARMS play{};
    // Position 0 is the start of the song, and MCI_FROM makes the device use it.
    play.dwFrom = 0;
    const MCIERROR error =
        mciSendCommandA(midiDeviceId, MCI_PLAY, MCI_FROM, reinterpret_cast<DWORD_PTR>(&play));
    if (error != 0) {
        DeviceFailure("Midi Restart Failed! \n", "Midi Restart Failed! Error Logged to file",
                      error);
    }
}

void midiClose() {
    if (midiDeviceId != 0) {
        MCI_GENERIC_PARMS generic{};
        // The result is not checked; the id is cleared in any case.
        mciSendCommandA(midiDeviceId, MCI_CLOSE, 0, reinterpret_cast<DWORD_PTR>(&generic));
    }
    midiDeviceId = 0;
}

MidiMusicState MidiMusicSnapshot() {
    return {midiDeviceId, midiEnabled, midiRepeat, midiPaused, midiStopped};
}

void ResetMidiMusicForTesting() {
    // Closes any open device before the flags are cleared.
    midiClose();
    midiEnabled = false;
    midiRepeat = false;
    midiPaused = false;
    midiStopped = false;
}
