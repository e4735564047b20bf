// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// CD music from the (virtual) CD drive: the disc plays from track 1 on to its end, each track
// straight after the one before as a CD player plays, and wraps after the last; the game's
// current track follows the one heard, so that the game pauses the music and skips tracks from
// where it is.
#pragma once

inline constexpr int CD_PLAY_TRACK = 1;
inline constexpr int CD_PLAY_ALL = 2;
inline constexpr int CD_STOP = 3;
inline constexpr int CD_PAUSE = 6;
inline constexpr int CD_RESUME = 7;
inline constexpr int CD_UPDATE = 8;
inline constexpr int CD_CLOSE = 9;
inline constexpr int CD_NEXT_TRACK = 10;
inline constexpr int CD_PREV_TRACK = 11;

// false: CD music off (an open device is left for CD_CLOSE). true: open the drive, wait for a
// disc and play track 1; with no disc, or a disc without a track that plays, the music stays
// off.
void CDInit(bool enable);
void CDProcess(int command);

// The door and disc sequence; true when a disc is present. Holds up the program while it waits.
bool CDStartup();

// The device operations; a failure closes the device, writes "cdError.log" and ends the game.
void CDPlayTrack();
void CDNextTrack();
void CDPlayAll();
void CDResume();
bool CDMediaPresent();
void CDOpenDoor();
void CDCloseDoor();
void CDStop();
void CDClose();

// The player's state, for tests and diagnostics.
struct CdAudioState {
    unsigned deviceId;
    int trackCount;
    int currentTrack;
    bool enabled;
    bool paused;
    bool stopped;
};
CdAudioState CdAudioSnapshot();
// Everything back to its state at program load (an open device is closed without a stop and
// without touching the AutoPlay setting). For tests.
void ResetCdAudioForTesting();
