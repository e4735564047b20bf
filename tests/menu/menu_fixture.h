// The menu's world for a test: the window, the display with the game's pictures, the sprite
// sheets and the keyboard, all real, above the scripted host; the keys come from a KeyScript.
#pragma once

#include <memory>

#include "key_script.h"
#include "support/test_host_fixture.h"

class MenuTest : public HostTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The steps that lead from the opening of the menu to the options page: DOWN to the
    // fifth item of Main, ENTER, DOWN to the third item of Settings, ENTER.
    static KeyScript& ToOptionsPage(KeyScript& script);

    KeyScript script;

  private:
    std::unique_ptr<ScopedWorkingDirectory> inRunFolder_;
};
