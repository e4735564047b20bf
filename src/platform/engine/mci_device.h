// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The devices behind the media control commands. mci.cpp keeps the table of open devices and
// hands each command to the device it names; each device kind lives in its own file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/winapi/mci.h"

namespace platform {

class MciDevice {
  public:
    virtual ~MciDevice() = default;
    virtual MCIERROR Play(DWORD flags, const MCI_PLAY_PARMS* params) = 0;
    virtual MCIERROR Stop() = 0;
    virtual MCIERROR Status(DWORD flags, MCI_STATUS_PARMS* params) = 0;
    virtual MCIERROR Set(DWORD flags, const MCI_SET_PARMS* params) = 0;
    // The lines naming the player's files that cannot play, found since the last call.
    virtual std::vector<std::string> TakeFileProblems() { return {}; }
};

// Opens the synthesizer on the Standard MIDI File `element`. On failure returns null and
// sets `error`.
std::unique_ptr<MciDevice> OpenSequencer(const char* element, MCIERROR& error);

// Opens the virtual CD drive over the folder "cd/" of the working directory.
std::unique_ptr<MciDevice> OpenCdAudio(MCIERROR& error);

}  // namespace platform
