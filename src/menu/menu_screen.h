// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The modal in-game menu: it darkens the last game picture and shows a panel with a column of
// captions; UP and DOWN move the highlight, ENTER acts, ESCAPE closes. Two pages: Main (resume,
// settings, quit) and Settings (key test, sound options, back).
#pragma once

#include <cstdint>

#include "graphics/sprite_sheets.h"
#include "input/keyboard.h"

enum MenuPage : std::uint32_t {
    Main = 0,
    Settings = 1,
};

// The sprite sheets of the menu: the panel and the captions.
inline constexpr std::int32_t kMenuFrameSheet = 8;
inline constexpr std::int32_t kMenuCaptionSheet = 9;

// Captions stand this far apart, and this far inside the panel's top-left corner.
inline constexpr std::int32_t kCaptionSpacing = 30;
inline constexpr std::int32_t kCaptionInset = 30;

// The working record of the open menu.
struct MenuState {
    std::int32_t frameX;  // panel left edge, centred on the screen
    std::int32_t frameY;  // panel top edge
    std::int32_t captionX;
    std::int32_t captionY;            // top of the first item's caption
    std::uint32_t firstCaptionFrame;  // caption frame of the page's first item, plain
    std::uint32_t lastItem;           // index of the page's last item
    std::int32_t cursor;              // the highlighted item, 0 to lastItem
    std::uint32_t page;               // MenuPage
    SpriteInstance* frameSprite;      // the menu's own copy of the panel sheet
    SpriteInstance* captionSprite;    // the menu's own copy of the caption sheet
};

// The whole menu, from opening to closing. The caller resets the frame clock and clears the
// Menu flag when it returns.
void RunMenu();
// Draws the panel and the items of the current page on the visible surface.
void DrawMenu(MenuState& state);
// Waits for one of the menu keys and handles it; false closes the menu.
bool MenuInput(MenuState& state);
// Performs `item` of `page`; false closes the menu.
bool MenuAction(MenuState& state, std::uint32_t page, std::int32_t item);
// Copies the scan code and mode of the eleven slots aside (states 0).
void SaveKeyBindings(KeyBinding* saved);
// Writes the saved scan codes and modes back and clears every slot's state.
void RestoreKeyBindings(const KeyBinding* saved);
