// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/winapi/mci.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/audio_output.h"
#include "platform/engine/mci_device.h"
#include "platform/fault_injection.h"
#include "platform/winapi/dsound.h"

namespace {

// Owns every open device by id; erasing an entry destroys its device, which is how a device is
// closed.
struct DeviceTable {
    std::map<MCIDEVICEID, std::unique_ptr<platform::MciDevice>> open;
    // Ids are never handed out twice in a run, so a stale id can never reach a newer device.
    MCIDEVICEID nextId = 1;
};

// Never destroyed: a device closes by taking itself out of the audio output, and at process
// exit the output and the host may already be gone.
DeviceTable& Devices() {
    // The table is built on the first call, and C++ makes that first initialization of a
    // function-local static run only once, even when threads race.
    static auto* table = new DeviceTable;
    return *table;
}

// Compares ASCII letters without regard to case and leaves every other byte as it is, so no locale
// is involved. For example, "CDAudio" matches "cdaudio", while "cdaudio2" fails at the length
// check before any character is compared.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Adding 32 turns 'A' (65) into 'a' (97); only A to Z move.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The narrower fault name of a set or status command, if it has one.
std::optional<platform::FaultOperation> DetailName(UINT command, DWORD_PTR flags, DWORD_PTR param) {
    // The flags are tested in this order, and only the first one present picks the name. For
    // example, MCI_SET_DOOR_OPEN | MCI_SET_TIME_FORMAT consults only "MCI_SET door open".
    if (command == MCI_SET) {
        if (flags & MCI_SET_DOOR_OPEN) return platform::FaultOperation("MCI_SET door open");
        if (flags & MCI_SET_DOOR_CLOSED) return platform::FaultOperation("MCI_SET door closed");
        if (flags & MCI_SET_TIME_FORMAT) return platform::FaultOperation("MCI_SET time format");
    }
    // The record is read only when the item flag is set and the pointer is non-zero. Other items,
    // such as length or position, have no narrower name and fall back to "MCI_STATUS".
    if (command == MCI_STATUS && (flags & MCI_STATUS_ITEM) && param != 0) {
        switch (reinterpret_cast<const MCI_STATUS_PARMS*>(param)->dwItem) {
            case MCI_STATUS_MODE:
                return platform::FaultOperation("MCI_STATUS mode");
            case MCI_STATUS_MEDIA_PRESENT:
                return platform::FaultOperation("MCI_STATUS media present");
            case MCI_STATUS_NUMBER_OF_TRACKS:
                return platform::FaultOperation("MCI_STATUS number of tracks");
            default:
                break;
        }
    }
    return std::nullopt;
}

// A command not listed here has no fault name and cannot be failed by injection; it goes on to the
// dispatcher.
std::optional<platform::FaultOperation> CommandName(UINT command) {
    switch (command) {
        case MCI_OPEN:
            return platform::FaultOperation("MCI_OPEN");
        case MCI_CLOSE:
            return platform::FaultOperation("MCI_CLOSE");
        case MCI_PLAY:
            return platform::FaultOperation("MCI_PLAY");
        case MCI_STOP:
            return platform::FaultOperation("MCI_STOP");
        case MCI_SET:
            return platform::FaultOperation("MCI_SET");
        case MCI_STATUS:
            return platform::FaultOperation("MCI_STATUS");
        default:
            return std::nullopt;
    }
}

// The || short-circuits: when the narrower fault is taken, TakeFault is never called for the whole
// command's name on this call. The code is written to `error` only when a fault fires.
bool InjectedFault(UINT command, DWORD_PTR flags, DWORD_PTR param, MCIERROR& error) {
    std::int32_t code = 0;
    const auto detail = DetailName(command, flags, param);
    const auto whole = CommandName(command);
    if ((detail && platform::TakeFault(*detail, code)) ||
        (whole && platform::TakeFault(*whole, code))) {
        // The signed code is converted to the unsigned DWORD, so -1 would arrive as 0xFFFFFFFF.
        error = static_cast<MCIERROR>(code);
        return true;
    }
    return false;
}

// The checks run in order: null record, missing type, unknown type, and then a missing element
// name for "sequencer" only. "cdaudio" ignores any element name.
MCIERROR Open(DWORD_PTR flags, MCI_OPEN_PARMS* params) {
    if (params == nullptr) return MCIERR_NULL_PARAMETER_BLOCK;
    if (!(flags & MCI_OPEN_TYPE) || params->lpstrDeviceType == nullptr) {
        return MCIERR_INVALID_DEVICE_NAME;
    }
    MCIERROR error = 0;
    std::unique_ptr<platform::MciDevice> device;
    if (SameName(params->lpstrDeviceType, "sequencer")) {
        if (!(flags & MCI_OPEN_ELEMENT) || params->lpstrElementName == nullptr) {
            return MCIERR_FILENAME_REQUIRED;
        }
        device = platform::OpenSequencer(params->lpstrElementName, error);
    } else if (SameName(params->lpstrDeviceType, "cdaudio")) {
        device = platform::OpenCdAudio(error);
    } else {
        return MCIERR_INVALID_DEVICE_NAME;
    }
    // On failure the opener's own error code is returned and wDeviceID is left untouched.
    if (!device) return error;
    auto& table = Devices();
    // An id is taken only once a device exists, so a failed open uses none. The first success gets
    // 1 and the next gets 2, even if 1 was closed in between.
    const MCIDEVICEID id = table.nextId++;
    table.open[id] = std::move(device);
    params->wDeviceID = id;
    return 0;
}

}  // namespace

// Fault injection runs before any check, so a test can fail even an MCI_OPEN that has no record.
// An id not in the table answers MCIERR_INVALID_DEVICE_ID for every command other than open,
// including unknown commands.
MCIERROR mciSendCommandA(MCIDEVICEID device, UINT command, DWORD_PTR flags, DWORD_PTR param) {
    MCIERROR error = 0;
    if (InjectedFault(command, flags, param, error)) return error;

    // Open comes before the lookup because no id exists yet; the `device` argument is ignored.
    if (command == MCI_OPEN) return Open(flags, reinterpret_cast<MCI_OPEN_PARMS*>(param));

    auto& table = Devices();
    auto it = table.open.find(device);
    if (it == table.open.end()) return MCIERR_INVALID_DEVICE_ID;
    platform::MciDevice& target = *it->second;
    switch (command) {
        case MCI_CLOSE:
            // This destroys the device, so `target` must not be used past this point.
            table.open.erase(it);
            return 0;
        case MCI_PLAY:
            // The play record goes to the device even when it is null; unlike status and set, no
            // null check is made here.
            return target.Play(static_cast<DWORD>(flags),
                               reinterpret_cast<const MCI_PLAY_PARMS*>(param));
        case MCI_STOP:
            return target.Stop();
        case MCI_STATUS:
            // Status and set records are checked for null here, before the device sees them.
            if (param == 0) return MCIERR_NULL_PARAMETER_BLOCK;
            return target.Status(static_cast<DWORD>(flags),
                                 reinterpret_cast<MCI_STATUS_PARMS*>(param));
        case MCI_SET:
            if (param == 0) return MCIERR_NULL_PARAMETER_BLOCK;
            return target.Set(static_cast<DWORD>(flags),
                              reinterpret_cast<const MCI_SET_PARMS*>(param));
        default:
            return MCIERR_UNRECOGNIZED_COMMAND;
    }
}

namespace platform {

// Closing a device destroys its kept lines with it, so after MCI_CLOSE this answers empty.
std::vector<std::string> TakeFileProblems(MCIDEVICEID device) {
    auto& table = Devices();
    const auto it = table.open.find(device);
    if (it == table.open.end()) return {};
    return it->second->TakeFileProblems();
}

// The level goes to the shared music line, not to a table entry, so it needs no open device.
void SetMusicDeviceLevel(LONG level) {
    SetMusicLineGain(VolumeToGain(level));
}

// Each device is destroyed, but nextId is not reset, so ids issued after a reset continue on from
// the last one.
void ResetMciForTesting() {
    Devices().open.clear();
}

}  // namespace platform
