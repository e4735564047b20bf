// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The menu's world for a test: the window, the display with pictures and sounds of the tests'
// own making, the sprite sheets and the keyboard, all real, above the scripted host; the keys
// come from a KeyScript.
#pragma once

#include <memory>
#include <string>

#include "support/key_script.h"
#include "support/music_players.h"
#include "support/test_host_fixture.h"

// The folder with grp/, sfx/ and cd/ of the tests' own making, written on first use.
const std::string& TestDataFolder();

// The main window in the test data folder.
class WindowTest : public HostTest {
  protected:
    void SetUp() override;
    void TearDown() override;

  private:
    std::unique_ptr<ScopedWorkingDirectory> inDataFolder_;
};

class MenuTest : public WindowTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The steps that lead from the opening of the menu to the options page: DOWN to the
    // fifth item of Main, ENTER, DOWN to the third item of Settings, ENTER.
    static KeyScript& ToOptionsPage(KeyScript& script);

    // ESCAPE twice (leaving the options page, then the menu) after what is scripted, runs the
    // menu, and expects every scripted key to have been read and no read to find none left.
    void LeaveOptionsPageAndRunMenu();

    KeyScript script;
};

// Ends the operation trace, closes the CD and MIDI players and the sound device, forgets the
// players and puts the music back to wave music.
void StopSoundAndMusic();
