// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The DirectDraw result table: every code at its published value, in order, with its text.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/winapi/ddraw_messages.h"

// The table must hold exactly 100 entries. Each entry needs a text longer than 10 characters and a
// code strictly above the one before it. Each name listed below must carry its listed value, and
// DirectDrawErrorText must return the same text the table holds.
TEST(DirectDrawMessagesTest, HundredPublishedCodesInAscendingOrder) {
    // Facility codes are 0x88760000 plus the number published for each.
    const std::map<std::string, std::uint32_t> published = {
        {"DDERR_UNSUPPORTED", 0x80004001u},
        {"DDERR_GENERIC", 0x80004005u},
        {"DDERR_NOTINITIALIZED", 0x800401F0u},
        {"DDERR_OUTOFMEMORY", 0x8007000Eu},
        {"DDERR_INVALIDPARAMS", 0x80070057u},
        {"DDERR_ALREADYINITIALIZED", 0x88760000u + 5},
        {"DDERR_INVALIDMODE", 0x88760000u + 120},
        {"DDERR_NOCOOPERATIVELEVELSET", 0x88760000u + 212},
        {"DDERR_NOTFOUND", 0x88760000u + 255},
        {"DDERR_NOT4BITCOLORINDEX", 0x88760000u + 317},
        {"DDERR_PALETTEBUSY", 0x88760000u + 387},
        {"DDERR_SURFACEBUSY", 0x88760000u + 430},
        {"DDERR_SURFACELOST", 0x88760000u + 450},
        {"DDERR_VERTICALBLANKINPROGRESS", 0x88760000u + 537},
        {"DDERR_WASSTILLDRAWING", 0x88760000u + 540},
        {"DDERR_XALIGN", 0x88760000u + 560},
        {"DDERR_PRIMARYSURFACEALREADYEXISTS", 0x88760000u + 564},
        {"DDERR_EXCLUSIVEMODEALREADYSET", 0x88760000u + 581},
        {"DDERR_NOTFLIPPABLE", 0x88760000u + 582},
        {"DDERR_INVALIDSURFACETYPE", 0x88760000u + 592},
        {"DDERR_DCALREADYCREATED", 0x88760000u + 620},
        {"DDERR_NOTPAGELOCKED", 0x88760000u + 680},
    };
    const auto table = DirectDrawMessages();
    ASSERT_EQ(table.size(), 100u);
    std::size_t checked = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        // A null text would crash the std::string built on the next line, so the check stops here.
        ASSERT_NE(table[i].text, nullptr);
        EXPECT_GT(std::string(table[i].text).size(), 10u) << table[i].name;
        if (i > 0) {
            // Codes are compared as unsigned. Values from 0x80000000 up are negative as a signed
            // HRESULT, and that would put 0x80004001 before every facility code.
            EXPECT_LT(static_cast<std::uint32_t>(table[i - 1].code),
                      static_cast<std::uint32_t>(table[i].code))
                << table[i].name;
        }
        // Names missing from the map are checked only for order and text.
        const auto found = published.find(table[i].name);
        if (found != published.end()) {
            EXPECT_EQ(static_cast<std::uint32_t>(table[i].code), found->second) << table[i].name;
            ++checked;
        }
        EXPECT_STREQ(DirectDrawErrorText(table[i].code), table[i].text);
    }
    // Every name in the map was found in the table.
    EXPECT_EQ(checked, published.size());
}

// Each facility code here is 0x88760000 plus its number: 0x78 is 120 (invalid mode), 0x1C2 is 450
// (surface lost), 0x21C is 540 (was still drawing) and 0x245 is 581 (exclusive mode already set).
// 0, 0x88760001 and 0xFFFFFFFF are in no table entry and must fall through to the unknown-error
// text, matched character for character.
TEST(DirectDrawMessagesTest, QuotedTextsAndTheFallThrough) {
    const std::pair<std::uint32_t, const char*> quoted[] = {
        {0x80004001u, "The operation is not supported."},
        {0x80004005u, "There is an undefined error condition."},
        {0x8007000Eu, "DirectDraw does not have enough memory to perform the operation."},
        {0x88760078u, "DirectDraw does not support the requested mode."},
        {0x887601C2u,
         "Access to the surface is refused because the surface memory is gone. The "
         "DirectDrawSurface object representing this surface should have the "
         "IDirectDrawSurface2::Restore method called on it."},
        {0x8876021Cu,
         "The previous blit operation that is transferring information to or from this surface "
         "is incomplete."},
        {0x88760245u,
         "An attempt was made to set the cooperative level when it was already set to "
         "exclusive."},
        {0u, "An unknown error has occured."},
        {0x88760001u, "An unknown error has occured."},
        {0xFFFFFFFFu, "An unknown error has occured."},
    };
    for (auto [code, text] : quoted) {
        // ResultCode turns the raw number into the result type the lookup takes.
        EXPECT_STREQ(DirectDrawErrorText(ResultCode(code)), text) << std::hex << code;
    }
}
