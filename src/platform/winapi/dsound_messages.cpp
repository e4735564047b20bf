// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/winapi/dsound_messages.h"

#include <cstdint>

namespace {

struct ResultName {
    // Held as 32 unsigned bits so it compares directly with the published hex values.
    std::uint32_t code;
    const char* name;
};

constexpr ResultName kNames[] = {
    {262, "MMIOERR_CANNOTWRITE"},        {263, "MMIOERR_CANNOTSEEK"},
    {265, "MMIOERR_CHUNKNOTFOUND"},      {0x80004001, "DSERR_UNSUPPORTED"},
    {0x80040110, "DSERR_NOAGGREGATION"}, {0x8007000E, "DSERR_OUTOFMEMORY"},
    {0x80070057, "DSERR_INVALIDPARAM"},  {0x8878000A, "DSERR_ALLOCATED"},
    {0x88780032, "DSERR_INVALIDCALL"},   {0x88780046, "DSERR_PRIOLEVELNEEDED"},
    {0x88780064, "DSERR_BADFORMAT"},     {0x88780078, "DSERR_NODRIVER"},
    {0x88780096, "DSERR_BUFFERLOST"},    {0x887800AA, "DSERR_UNINITIALIZED"},
};

}  // namespace

const char* dsErrorName(int code) {
    // Reinterprets the bits of a negative HRESULT. For example, DSERR_INVALIDPARAM arrives as a
    // negative int and becomes 0x80070057.
    const auto bits = static_cast<std::uint32_t>(code);
    for (const ResultName& entry : kNames) {
        if (entry.code == bits) return entry.name;
    }
    // Also returned for any unlisted code, DS_OK included.
    return "An unknown error has occured.";
}
