// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "music/cd_audio.h"

#include "base/fatal_error.h"
#include "base/frame_clock.h"
#include "base/player_wait.h"
#include "music/cd_autoplay.h"
#include "music/mci_error_log.h"
#include "platform/winapi/mci.h"
#include "platform/winapi/timer.h"
#include "platform/winapi/window.h"

namespace {

constexpr const char* kCaption = "CD Audio Error";
// The door stays open this long for the player to put the disc in, counted from the first CD
// start-up of the run; after closing it the drive gets this long to read the disc.
constexpr DWORD kDoorOpenWaitMs = 60000;
constexpr DWORD kDoorClosedWaitMs = 30000;
// While it waits, the start-up looks at the drive this often and sleeps in between.
constexpr DWORD kMediaLookMs = 10;

MCIDEVICEID cdDeviceId = 0;
int cdTrackCount = 0;
int cdCurrentTrack = 0;
bool cdEnabled = false;
bool cdPaused = false;
bool cdStopped = false;

MCIERROR Send(UINT command, DWORD flags, void* params) {
    return mciSendCommandA(cdDeviceId, command, flags, reinterpret_cast<DWORD_PTR>(params));
}

void Log(const char* text, MCIERROR code) {
    mciLogError(text, MCI_LOG_CD, static_cast<int>(code));
}

// The failure orders: most failures close the device first and then log; a failing track play
// and a failing disc query log first, so that a stop failing inside the close cannot hide them.
[[noreturn]] void CloseThenLog(const char* logText, const char* message, MCIERROR code) {
    CDClose();
    Log(logText, code);
    ReportFatalError(message, kCaption);
}

[[noreturn]] void LogThenClose(const char* logText, const char* message, MCIERROR code) {
    Log(logText, code);
    CDClose();
    ReportFatalError(message, kCaption);
}

// The lines the drive keeps about track files that cannot play go to stderr and the log.
void ReportTrackProblems() {
    for (const std::string& line : platform::TakeFileProblems(cdDeviceId)) {
        mciLogFileProblem(line, MCI_LOG_CD);
    }
}

// The disc plays on from track to track by itself: the current track follows the one the
// drive plays, so that the track keys step from what is heard.
void FollowTrackHeard() {
    if (cdPaused || cdStopped) return;
    MCI_STATUS_PARMS status{};
    status.dwItem = MCI_STATUS_CURRENT_TRACK;
    if (Send(MCI_STATUS, MCI_STATUS_ITEM, &status) == 0 && status.dwReturn >= 1 &&
        status.dwReturn <= static_cast<DWORD_PTR>(cdTrackCount)) {
        cdCurrentTrack = static_cast<int>(status.dwReturn);
    }
}

// At the end of the disc the drive stops on its last track: the music wraps to track 1.
void CheckEndOfTrack() {
    if (cdPaused || cdStopped) return;
    FollowTrackHeard();
    MCI_STATUS_PARMS status{};
    status.dwItem = MCI_STATUS_MODE;
    status.dwReturn = 0;
    Send(MCI_STATUS, MCI_STATUS_ITEM, &status);
    if (status.dwReturn == MCI_MODE_STOP) CDNextTrack();
}

}  // namespace

void CDInit(bool enable) {
    if (!enable) {
        cdEnabled = false;
        return;
    }
    MCI_OPEN_PARMS open{};
    open.lpstrDeviceType = "cdaudio";
    MCIERROR error = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_SHAREABLE,
                                     reinterpret_cast<DWORD_PTR>(&open));
    if (error != 0) {
        Log("Can't Open Cd Device \n", error);
        ReportFatalError("Can't Open Cd Device!!!: Error Logged to file", kCaption);
    }
    cdDeviceId = open.wDeviceID;

    if (!CDStartup()) {
        cdEnabled = false;
        return;
    }

    MCI_SET_PARMS set{};
    set.dwTimeFormat = MCI_FORMAT_TMSF;
    error = Send(MCI_SET, MCI_SET_TIME_FORMAT, &set);
    if (error != 0) {
        CloseThenLog("Error Setting Cd time Format \n",
                     "Error Setting Cd time Format!!!: Error Logged to file", error);
    }

    MCI_STATUS_PARMS status{};
    status.dwItem = MCI_STATUS_NUMBER_OF_TRACKS;
    error = Send(MCI_STATUS, MCI_STATUS_ITEM, &status);
    if (error != 0) {
        CloseThenLog("Error getting the total number of tracks \n",
                     "Error getting the total number of tracks!!!: Error Logged to file", error);
    }
    cdTrackCount = static_cast<int>(status.dwReturn);
    if (cdTrackCount < 1) {
        // A disc whose first track cannot play: the drive has named the file, and the music
        // stays off as without a disc.
        cdStopped = true;
        CDClose();
        cdEnabled = false;
        return;
    }

    cdCurrentTrack = 1;
    cdPaused = false;
    cdStopped = true;
    cdEnabled = true;
    CDProcess(CD_PLAY_TRACK);
}

bool CDStartup() {
    CDDisableAutoPlay();
    CDOpenDoor();
    Sleep(10);

    // The start-up holds up the whole program by design. It waits for time, not for the
    // player: keys pressed meanwhile stay queued for the game, so it sleeps rather than waking
    // on input. A close request ends both waits, and the start-up finds no disc.
    DWORD t = 0;
    bool closing = false;
    while (!CDMediaPresent() && t < kDoorOpenWaitMs) {
        closing = CloseRequested();
        if (closing) break;
        Sleep(kMediaLookMs);
        t = ElapsedSinceFirstCall();
    }
    CDCloseDoor();
    while (!closing && !CDMediaPresent() && ElapsedSinceFirstCall() - t < kDoorClosedWaitMs) {
        closing = CloseRequested();
        if (!closing) Sleep(kMediaLookMs);
    }

    const bool present = CDMediaPresent();
    ReportTrackProblems();
    if (present) return true;
    cdStopped = true;
    CDClose();
    return false;
}

void CDProcess(int command) {
    if (!cdEnabled) return;
    switch (command) {
        case CD_PLAY_TRACK:
            if (cdStopped) {
                CDPlayTrack();
                cdStopped = false;
            }
            break;
        case CD_PLAY_ALL:
            if (cdStopped) CDPlayAll();
            break;
        case CD_STOP:
            CDStop();
            cdStopped = true;
            break;
        case CD_PAUSE:
            CDStop();
            cdPaused = true;
            break;
        case CD_RESUME:
            CDResume();
            cdPaused = false;
            break;
        case CD_UPDATE:
            break;
        case CD_CLOSE:
            CDClose();
            break;
        case CD_NEXT_TRACK:
            if (!cdPaused) {
                FollowTrackHeard();
                ++cdCurrentTrack;
                CDPlayTrack();
            }
            break;
        case CD_PREV_TRACK:
            if (!cdPaused) {
                FollowTrackHeard();
                --cdCurrentTrack;
                CDPlayTrack();
            }
            break;
        default:
            ReportFatalError("Bad CD command", "CD ERROR");
    }
    CheckEndOfTrack();
    ReportTrackProblems();
}

void CDNextTrack() {
    ++cdCurrentTrack;
    CDPlayTrack();
}

void CDPlayTrack() {
    if (cdCurrentTrack > cdTrackCount) {
        cdCurrentTrack = 1;
    } else if (cdCurrentTrack < 1) {
        cdCurrentTrack = cdTrackCount;
    }
    // From the start of the track on to the end of the disc, so that the next track follows
    // without a gap; the end-of-track check keeps the current track in step.
    MCI_PLAY_PARMS play{};
    play.dwFrom = MCI_MAKE_TMSF(static_cast<DWORD>(cdCurrentTrack), 0, 0, 0);
    const MCIERROR error = Send(MCI_PLAY, MCI_FROM, &play);
    if (error != 0) {
        LogThenClose("Error Playing a CD Track \n",
                     "Error Playing a CD Track!!!: Error Logged to file", error);
    }
}

void CDPlayAll() {
    MCI_PLAY_PARMS play{};
    play.dwCallback = reinterpret_cast<DWORD_PTR>(GetMainWindow());
    const MCIERROR error = Send(MCI_PLAY, MCI_NOTIFY, &play);
    if (error != 0) {
        CloseThenLog("Error Playing CD ALL \n", "Error Playing CD ALL!!!: Error Logged to file",
                     error);
    }
    cdStopped = false;
}

void CDResume() {
    CDPlayAll();
}

bool CDMediaPresent() {
    MCI_STATUS_PARMS status{};
    status.dwItem = MCI_STATUS_MEDIA_PRESENT;
    const MCIERROR error = Send(MCI_STATUS, MCI_STATUS_ITEM, &status);
    if (error != 0) {
        LogThenClose("Error CDMediaPresent failed\n",
                     "Error CDMediaPresent failed!!!: Error Logged to file", error);
    }
    return status.dwReturn != 0;
}

void CDOpenDoor() {
    MCI_SET_PARMS set{};
    const MCIERROR error = Send(MCI_SET, MCI_SET_DOOR_OPEN, &set);
    if (error != 0) {
        CloseThenLog("Error CD Open Door Failed\n",
                     "Error CD Open Door Failed!!!: Error Logged to file", error);
    }
}

void CDCloseDoor() {
    MCI_SET_PARMS set{};
    const MCIERROR error = Send(MCI_SET, MCI_SET_DOOR_CLOSED, &set);
    if (error != 0) {
        CloseThenLog("Error CD Close Door Failed\n",
                     "Error CD Close Door Failed!!!: Error Logged to file", error);
    }
}

void CDStop() {
    if (cdStopped) return;
    cdStopped = true;
    MCI_GENERIC_PARMS generic{};
    const MCIERROR error = Send(MCI_STOP, 0, &generic);
    if (error != 0) {
        // Only the device is closed: the AutoPlay setting stays blank on this path.
        Send(MCI_CLOSE, 0, &generic);
        cdDeviceId = 0;
        Log("Error CD Stop failed \n", error);
        ReportFatalError("Error CD Stop failed!: Error Logged to file", kCaption);
    }
}

void CDClose() {
    CDStop();
    if (cdDeviceId != 0) {
        MCI_GENERIC_PARMS generic{};
        Send(MCI_CLOSE, 0, &generic);
    }
    // The device is gone; its id must not reach the device table again.
    cdDeviceId = 0;
    CDRestoreAutoPlay();
}

CdAudioState CdAudioSnapshot() {
    return {cdDeviceId, cdTrackCount, cdCurrentTrack, cdEnabled, cdPaused, cdStopped};
}

void ResetCdAudioForTesting() {
    if (cdDeviceId != 0) {
        MCI_GENERIC_PARMS generic{};
        Send(MCI_CLOSE, 0, &generic);
    }
    cdDeviceId = 0;
    cdTrackCount = 0;
    cdCurrentTrack = 0;
    cdEnabled = false;
    cdPaused = false;
    cdStopped = false;
}
