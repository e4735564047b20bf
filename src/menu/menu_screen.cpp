// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "menu/menu_screen.h"

#include "base/player_wait.h"
#include "base/scan_codes.h"
#include "graphics/display.h"
#include "input/key_names.h"
#include "input/keyboard.h"
#include "menu/direct_drawing.h"
#include "menu/sound_options.h"
#include "music/cd_audio.h"
#include "music/midi_music.h"
#include "platform/winapi/window.h"
#include "sound/sound_device.h"

namespace {

// The last game picture stays behind the panel at this brightness (of 256).
constexpr int kMenuBackdropLevel = 100;

// The fade to black before the program quits: 255, 245, ... 5.
constexpr int kQuitFadeFirst = 255;
constexpr int kQuitFadeLast = 5;
constexpr int kQuitFadeStep = 10;

// The key test writes the key's name in green at the top of the screen, right of centre.
constexpr std::int32_t kKeyNameX = 320;
constexpr std::int32_t kKeyNameY = 0;
constexpr std::uint32_t kKeyNameColour = 0x00FF00;
constexpr std::size_t kKeyNameBufferSize = 28;

constexpr std::uint32_t kMainLastItem = 5;
constexpr std::uint32_t kSettingsLastItem = 3;
constexpr std::uint32_t kMainFirstCaption = 0;
constexpr std::uint32_t kSettingsFirstCaption = 12;

void ShowPage(MenuState& state, MenuPage page) {
    state.page = page;
    state.cursor = 0;
    state.lastItem = page == Main ? kMainLastItem : kSettingsLastItem;
    state.firstCaptionFrame = page == Main ? kMainFirstCaption : kSettingsFirstCaption;
}

// Shows the name of the first key pressed after every key is up. The key is bound to nothing;
// it stays in the event buffer, so the menu sees it next as well. A close request ends the
// test without a name.
void RunKeyTest() {
    WaitKeysReleased();
    std::uint32_t key = 0;
    while ((key = GetKey()) == 0) {
        if (WaitForPlayer(kPlayerWaitMs)) return;
    }
    char name[kKeyNameBufferSize] = {};
    GetKeyName(key, name);
    DrawTextDirect(kKeyNameX, kKeyNameY, name, kKeyNameColour);
}

// The program is leaving: the music stops, the game picture fades to black and the window
// is asked to close; the message loop serves the request once the frame ends.
void Quit() {
    dsStreamingProcess(SND_STOP);
    midiProcess(MIDI_STOP);
    CDProcess(CD_STOP);
    for (int level = kQuitFadeFirst; level >= kQuitFadeLast; level -= kQuitFadeStep) {
        FadePresent(level);
    }
    PostMessageA(GetMainWindow(), WM_CLOSE, 0, 0);
}

}  // namespace

void SaveKeyBindings(KeyBinding* saved) {
    const KeyBinding* keys = GetKeyBindings();
    for (int slot = 0; slot < kKeyBindingCount; ++slot) {
        saved[slot] = {0, keys[slot].scanCode, keys[slot].mode};
    }
}

void RestoreKeyBindings(const KeyBinding* saved) {
    KeyBinding* keys = GetKeyBindings();
    for (int slot = 0; slot < kKeyBindingCount; ++slot) {
        keys[slot] = {0, saved[slot].scanCode, saved[slot].mode};
    }
}

void RunMenu() {
    MenuState state{};
    state.frameSprite = MakeSpriteInstance(kMenuFrameSheet);
    state.captionSprite = MakeSpriteInstance(kMenuCaptionSheet);
    // The panel is centred on the screen; halving is integer halving.
    const std::int32_t frameWidth =
        state.frameSprite != nullptr ? static_cast<std::int32_t>(state.frameSprite->frameWidth) : 0;
    const std::int32_t frameHeight = state.frameSprite != nullptr
                                         ? static_cast<std::int32_t>(state.frameSprite->frameHeight)
                                         : 0;
    state.frameX = 320 - frameWidth / 2;
    state.frameY = 240 - frameHeight / 2;
    state.captionX = state.frameX + kCaptionInset;
    state.captionY = state.frameY + kCaptionInset;
    ShowPage(state, Main);

    KeyBinding* keys = GetKeyBindings();
    ClearKeyStates(keys);
    KeyBinding saved[kKeyBindingCount];
    SaveKeyBindings(saved);
    // While the menu is open UP and DOWN latch, so a held key moves the highlight only once.
    // The arrows, Escape and Enter work in the menu and on the options page whatever keys the
    // player bound.
    SetKeyBinding(Up, Latch, saved[Up].scanCode);
    SetKeyBinding(Down, Latch, saved[Down].scanCode);
    SetMenuKeys(true);

    FadePresent(kMenuBackdropLevel);
    do {
        DrawMenu(state);
    } while (MenuInput(state));

    // No key pressed in the menu reaches the game.
    SetMenuKeys(false);
    RestoreKeyBindings(saved);
    ReleaseSpriteInstance(state.captionSprite);
    ReleaseSpriteInstance(state.frameSprite);
}

bool MenuInput(MenuState& state) {
    KeyBinding* keys = GetKeyBindings();
    const auto lastItem = static_cast<std::int32_t>(state.lastItem);
    for (;;) {
        dsStreamingProcess(SND_UPDATE);
        PollKeyboard();
        if (keys[Menu].state != 0) {
            keys[Menu].state = 0;
            return false;
        }
        if (keys[Down].state != 0) {
            keys[Down].state = 0;
            state.cursor = state.cursor + 1 > lastItem ? 0 : state.cursor + 1;
            return true;
        }
        if (keys[Up].state != 0) {
            keys[Up].state = 0;
            state.cursor = state.cursor - 1 < 0 ? lastItem : state.cursor - 1;
            return true;
        }
        if (keys[Select].state != 0) {
            keys[Select].state = 0;
            return MenuAction(state, state.page, state.cursor);
        }
        // Nothing to do: sleep until a key or a window event. A close request closes the
        // menu, and the game closes once the frame is over.
        if (WaitForPlayer(kPlayerWaitMs)) return false;
    }
}

bool MenuAction(MenuState& state, std::uint32_t page, std::int32_t item) {
    if (page == Main) {
        switch (item) {
            case 1:  // resume
                return false;
            case 4:
                ShowPage(state, Settings);
                return true;
            case 5:
                Quit();
                return false;
            default:
                return true;
        }
    }
    if (page == Settings) {
        switch (item) {
            case 0:
                RunKeyTest();
                return true;
            case 2:
                // The bare panel clears the captions for the options page; the Settings page
                // is drawn again when it returns.
                if (state.frameSprite != nullptr) DrawSpriteDirect(*state.frameSprite);
                RunOptionsPage();
                return true;
            case 3:
                ShowPage(state, Main);
                return true;
            default:
                return true;
        }
    }
    return true;
}
