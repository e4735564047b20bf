// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The media control commands the music players use: a "sequencer" device that plays one
// Standard MIDI File through the software synthesizer, and a "cdaudio" device that plays the
// virtual disc in the folder "cd/" of the working directory. Commands, flags, modes and error
// codes carry their published values.
//
// Every command answers an error code (0 for success). A test can make any command fail with a
// chosen code through fault injection: the operation names are the command's name ("MCI_OPEN",
// "MCI_PLAY", "MCI_STOP", "MCI_SET", "MCI_STATUS", "MCI_CLOSE") and, for the set and status
// commands, a narrower name for the one thing asked ("MCI_SET door open", "MCI_SET door
// closed", "MCI_SET time format", "MCI_STATUS mode", "MCI_STATUS media present",
// "MCI_STATUS number of tracks"). The narrower name is consulted first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/winapi/win_types.h"

using MCIERROR = DWORD;
using MCIDEVICEID = UINT;
using DWORD_PTR = std::uintptr_t;

// Commands.
inline constexpr UINT MCI_OPEN = 0x0803;
inline constexpr UINT MCI_CLOSE = 0x0804;
inline constexpr UINT MCI_PLAY = 0x0806;
inline constexpr UINT MCI_STOP = 0x0808;
inline constexpr UINT MCI_SET = 0x080D;
inline constexpr UINT MCI_STATUS = 0x0814;

// Flags shared by every command.
inline constexpr DWORD MCI_NOTIFY = 0x00000001;
inline constexpr DWORD MCI_WAIT = 0x00000002;
inline constexpr DWORD MCI_FROM = 0x00000004;
inline constexpr DWORD MCI_TO = 0x00000008;

// Open flags.
inline constexpr DWORD MCI_OPEN_SHAREABLE = 0x00000100;
inline constexpr DWORD MCI_OPEN_ELEMENT = 0x00000200;
inline constexpr DWORD MCI_OPEN_TYPE = 0x00002000;

// Status flag and items.
inline constexpr DWORD MCI_STATUS_ITEM = 0x00000100;
inline constexpr DWORD MCI_STATUS_LENGTH = 0x00000001;
inline constexpr DWORD MCI_STATUS_POSITION = 0x00000002;
inline constexpr DWORD MCI_STATUS_NUMBER_OF_TRACKS = 0x00000003;
inline constexpr DWORD MCI_STATUS_MODE = 0x00000004;
inline constexpr DWORD MCI_STATUS_MEDIA_PRESENT = 0x00000005;
inline constexpr DWORD MCI_STATUS_TIME_FORMAT = 0x00000006;
inline constexpr DWORD MCI_STATUS_CURRENT_TRACK = 0x00000008;

// Set flags.
inline constexpr DWORD MCI_SET_DOOR_OPEN = 0x00000100;
inline constexpr DWORD MCI_SET_DOOR_CLOSED = 0x00000200;
inline constexpr DWORD MCI_SET_TIME_FORMAT = 0x00000400;

// Time formats.
inline constexpr DWORD MCI_FORMAT_MILLISECONDS = 0;
inline constexpr DWORD MCI_FORMAT_TMSF = 10;

// Modes answered to MCI_STATUS_MODE.
inline constexpr DWORD MCI_MODE_NOT_READY = 524;
inline constexpr DWORD MCI_MODE_STOP = 525;
inline constexpr DWORD MCI_MODE_PLAY = 526;
inline constexpr DWORD MCI_MODE_OPEN = 530;

// Error codes the devices answer.
inline constexpr MCIERROR MCIERR_INVALID_DEVICE_ID = 257;
inline constexpr MCIERROR MCIERR_UNRECOGNIZED_COMMAND = 261;
inline constexpr MCIERROR MCIERR_HARDWARE = 262;
inline constexpr MCIERROR MCIERR_INVALID_DEVICE_NAME = 263;
inline constexpr MCIERROR MCIERR_OUT_OF_MEMORY = 264;
inline constexpr MCIERROR MCIERR_MISSING_PARAMETER = 273;
inline constexpr MCIERROR MCIERR_UNSUPPORTED_FUNCTION = 274;
inline constexpr MCIERROR MCIERR_FILE_NOT_FOUND = 275;
inline constexpr MCIERROR MCIERR_DEVICE_NOT_READY = 276;
inline constexpr MCIERROR MCIERR_OUTOFRANGE = 282;
inline constexpr MCIERROR MCIERR_FLAGS_NOT_COMPATIBLE = 284;
inline constexpr MCIERROR MCIERR_BAD_CONSTANT = 290;
inline constexpr MCIERROR MCIERR_BAD_TIME_FORMAT = 293;
inline constexpr MCIERROR MCIERR_INVALID_FILE = 296;
inline constexpr MCIERROR MCIERR_NULL_PARAMETER_BLOCK = 297;
inline constexpr MCIERROR MCIERR_FILENAME_REQUIRED = 304;
inline constexpr MCIERROR MCIERR_SEQ_DIV_INCOMPATIBLE = 336;
inline constexpr MCIERROR MCIERR_SEQ_NOMIDIPRESENT = 343;

// Track, minute, second and frame (1/75 s) packed from the low byte up.
constexpr DWORD MCI_MAKE_TMSF(DWORD track, DWORD minute, DWORD second, DWORD frame) {
    return (track & 0xFF) | ((minute & 0xFF) << 8) | ((second & 0xFF) << 16) |
           ((frame & 0xFF) << 24);
}
constexpr DWORD MCI_TMSF_TRACK(DWORD tmsf) {
    return tmsf & 0xFF;
}
constexpr DWORD MCI_TMSF_MINUTE(DWORD tmsf) {
    return (tmsf >> 8) & 0xFF;
}
constexpr DWORD MCI_TMSF_SECOND(DWORD tmsf) {
    return (tmsf >> 16) & 0xFF;
}
constexpr DWORD MCI_TMSF_FRAME(DWORD tmsf) {
    return (tmsf >> 24) & 0xFF;
}

struct MCI_GENERIC_PARMS {
    DWORD_PTR dwCallback;
};

struct MCI_OPEN_PARMS {
    DWORD_PTR dwCallback;
    MCIDEVICEID wDeviceID;
    const char* lpstrDeviceType;
    const char* lpstrElementName;
    const char* lpstrAlias;
};

struct MCI_PLAY_PARMS {
    DWORD_PTR dwCallback;
    DWORD dwFrom;
    DWORD dwTo;
};

struct MCI_STATUS_PARMS {
    DWORD_PTR dwCallback;
    DWORD_PTR dwReturn;
    DWORD dwItem;
    DWORD dwTrack;
};

struct MCI_SET_PARMS {
    DWORD_PTR dwCallback;
    DWORD dwTimeFormat;
    DWORD dwAudio;
};

// Sends `command` to `device` (0 for MCI_OPEN) with `flags` and the command's parameter
// record. The completion notice that MCI_NOTIFY asks for is not sent: the game polls the mode.
MCIERROR mciSendCommandA(MCIDEVICEID device, UINT command, DWORD_PTR flags, DWORD_PTR param);

// Copies the text of `error` into `buffer` (cut to `length` - 1 characters and terminated).
// FALSE, with an empty buffer, for a code that has no text.
BOOL mciGetErrorStringA(MCIERROR error, char* buffer, UINT length);

namespace platform {

// Where the sequencer looks for a General MIDI soundfont: every file named here, in order,
// and then every ".sf2" file in the folders named here. The system's standard places by
// default; tests narrow it to make the search fail.
void SetSoundFontSearchPaths(std::vector<std::string> paths);
std::vector<std::string> DefaultSoundFontSearchPaths();

// The soundfont the player chose in the settings file ("" for none). The sequencer tries the
// file named by the environment variable BRAKMOOR_SOUNDFONT first, then this one, then the
// search paths; a chosen file that does not load is named once on stderr and the search goes
// on.
void SetChosenSoundFont(std::string path);

// The port's devices play the player's own files. A file that cannot play fails no command (the
// virtual CD's disc ends before a track it cannot read, and a track cut short plays silence for
// what is missing), but the player should learn of it: each device keeps one line per such file,
// naming the file and what failed, and this hands over the lines kept since the last call,
// oldest first. Nothing for an id that names no open device.
std::vector<std::string> TakeFileProblems(MCIDEVICEID device);

// The soundfont the sequencer would load now, in the order above: the first chosen file that
// is a whole soundfont, else the first whole one of the search; "" when there is none.
std::string SoundFontToLoad();

// The level the CD drive and the sequencer are heard at, in hundredths of a decibel like a
// sound buffer's volume (0 their own level, -10000 silence). Where the game was first made, the
// player set these in the system's mixer; here the virtual drive and the synthesizer have no
// such mixer, so the game sets their level with its music volume. Like a mixer's setting it
// holds while the devices are opened and closed.
void SetMusicDeviceLevel(LONG level);

// Closes every open device, as at program load. For tests.
void ResetMciForTesting();

}  // namespace platform
