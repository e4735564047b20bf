// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The names of the sound device's and the wave reader's result codes.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "platform/winapi/dsound_messages.h"

namespace {

// The small numbers are wave reader errors and the large ones sound device results. Zero, 264
// between 263 and 265, and 0x8878001E between DSERR_ALLOCATED and DSERR_INVALIDCALL are neighbours
// of real entries that must still get the fallback text.
TEST(DirectSoundMessagesTest, EveryCodeHasItsPublishedNameAndAnyOtherIsUnknown) {
    const std::pair<std::uint32_t, const char*> names[] = {
        {262, "MMIOERR_CANNOTWRITE"},
        {263, "MMIOERR_CANNOTSEEK"},
        {265, "MMIOERR_CHUNKNOTFOUND"},
        {0x80004001, "DSERR_UNSUPPORTED"},
        {0x80040110, "DSERR_NOAGGREGATION"},
        {0x8007000E, "DSERR_OUTOFMEMORY"},
        {0x80070057, "DSERR_INVALIDPARAM"},
        {0x8878000A, "DSERR_ALLOCATED"},
        {0x88780032, "DSERR_INVALIDCALL"},
        {0x88780046, "DSERR_PRIOLEVELNEEDED"},
        {0x88780064, "DSERR_BADFORMAT"},
        {0x88780078, "DSERR_NODRIVER"},
        {0x88780096, "DSERR_BUFFERLOST"},
        {0x887800AA, "DSERR_UNINITIALIZED"},
        {0, "An unknown error has occured."},
        {264, "An unknown error has occured."},
        {0x8878001E, "An unknown error has occured."},
    };
    for (const auto& [code, name] : names) {
        // dsErrorName takes an int, so the DSERR values, all above INT_MAX, reach it as negative
        // numbers after the cast. The lookup must match them in that form.
        EXPECT_STREQ(dsErrorName(static_cast<int>(code)), name) << std::hex << code;
    }
}

}  // namespace
