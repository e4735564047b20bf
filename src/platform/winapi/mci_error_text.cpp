// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The texts of the error codes the music devices answer. They end up in the music error logs,
// so they are written for a player reading the log after the game has closed.
#include <algorithm>
#include <cstring>

#include "platform/winapi/mci.h"

namespace {

// Pairs an error code with its fixed text.
struct ErrorText {
    MCIERROR code;
    const char* text;
};

// The table is searched from the top and the first matching code wins. A code that is missing from
// it, 0 among them, has no text.
constexpr ErrorText kErrorTexts[] = {
    {MCIERR_INVALID_DEVICE_ID, "The music device is not open (it was closed or never opened)."},
    {MCIERR_UNRECOGNIZED_COMMAND, "The music device does not know this command."},
    {MCIERR_HARDWARE, "The sound output could not be used."},
    {MCIERR_INVALID_DEVICE_NAME, "There is no music device of this type."},
    {MCIERR_OUT_OF_MEMORY, "There is not enough memory to start the music device."},
    {MCIERR_MISSING_PARAMETER, "The command is missing something it needs."},
    {MCIERR_UNSUPPORTED_FUNCTION, "The music device cannot do this."},
    {MCIERR_FILE_NOT_FOUND, "The music file was not found."},
    {MCIERR_DEVICE_NOT_READY, "There is no disc in the CD drive (no readable track in cd/)."},
    {MCIERR_OUTOFRANGE, "The position asked for is not on the disc."},
    {MCIERR_FLAGS_NOT_COMPATIBLE, "The command asks for things that exclude each other."},
    {MCIERR_BAD_CONSTANT, "The music device does not know the value asked for."},
    {MCIERR_BAD_TIME_FORMAT, "The music device does not know this time format."},
    {MCIERR_INVALID_FILE, "The music file is damaged or is not a Standard MIDI File."},
    {MCIERR_NULL_PARAMETER_BLOCK, "The command came without its parameters."},
    {MCIERR_FILENAME_REQUIRED, "The MIDI device needs the name of a music file."},
    {MCIERR_SEQ_DIV_INCOMPATIBLE,
     "The MIDI file counts time in SMPTE frames, which the synthesizer cannot play."},
    {MCIERR_SEQ_NOMIDIPRESENT,
     "No General MIDI soundfont was found (install one, for example the package "
     "timgm6mb-soundfont)."},
};

}  // namespace

// A null buffer or a zero length returns FALSE before anything is written. Otherwise the buffer is
// emptied first, so a code with no text leaves "".
BOOL mciGetErrorStringA(MCIERROR error, char* buffer, UINT length) {
    if (buffer == nullptr || length == 0) return FALSE;
    buffer[0] = '\0';
    for (const ErrorText& entry : kErrorTexts) {
        if (entry.code != error) continue;
        // length is at least 1 here, so length - 1 cannot wrap. For example, with a length of 10 a
        // long text is cut to 9 characters plus the terminator.
        const std::size_t size = std::min<std::size_t>(std::strlen(entry.text), length - 1);
        std::memcpy(buffer, entry.text, size);
        buffer[size] = '\0';
        return TRUE;
    }
    return FALSE;
}
