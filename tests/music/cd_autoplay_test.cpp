// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "music/cd_autoplay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/fault_injection.h"
#include "platform/winapi/registry.h"
#include "support/music_test_support.h"

namespace {

using AutoPlaySwitchTest = MusicTest;

// The default value of "AudioCD\shell" as stored, terminating zero included.
std::string AutoPlayVerb() {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "AudioCD\\shell", 0, KEY_QUERY_VALUE, &key),
              ERROR_SUCCESS);
    char data[32] = {};
    DWORD size = sizeof data;
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(data), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    RegCloseKey(key);
    return std::string(data, size);
}

void SetVerb(const char* verb) {
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "AudioCD\\shell", 0, KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(verb),
                             static_cast<DWORD>(std::strlen(verb) + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(AutoPlaySwitchTest, BlanksTheVerbWithTheKeyHeldOpenThenWritesPlayAndCloses) {
    SetVerb("open");
    CDDisableAutoPlay();
    EXPECT_EQ(AutoPlayVerb(), std::string("\0", 1));  // one byte: the terminating zero
    EXPECT_EQ(platform::OpenRegistryKeyCount(), 1);

    CDRestoreAutoPlay();
    EXPECT_EQ(AutoPlayVerb(), std::string("play\0", 5));  // whatever was there before
    EXPECT_EQ(platform::OpenRegistryKeyCount(), 0);

    // A second restore finds no open key and writes nothing.
    SetVerb("open");
    CDRestoreAutoPlay();
    EXPECT_EQ(AutoPlayVerb(), std::string("open\0", 5));
}

TEST_F(AutoPlaySwitchTest, KeyThatCannotBeOpenedEndsTheGame) {
    // Faults are injected inside the dying child, so that the test itself keeps none.
    EXPECT_EXIT(
        {
            platform::InjectFault("RegOpenKeyEx", 1, ERROR_ACCESS_DENIED);
            CDDisableAutoPlay();
        },
        ::testing::ExitedWithCode(1), "Registry Error!: Open Registry Key failed");
    platform::DeleteRegistryKeyForTesting(HKEY_CLASSES_ROOT, "AudioCD\\shell");
    EXPECT_EXIT(CDDisableAutoPlay(), ::testing::ExitedWithCode(1),
                "Registry Error!: Open Registry Key failed");
}

// Said on the way out of a dying child, after the fatal message: the registry keys still open.
void ReportOpenKeysAtExit() {
    std::atexit([] {
        std::fprintf(stderr, "open registry keys at exit: %d\n", platform::OpenRegistryKeyCount());
    });
}

TEST_F(AutoPlaySwitchTest, FailedWriteClosesTheKeyAndEndsTheGame) {
    const std::string ending =
        Literally("Don't Panic just a Registry error!: Set Registry Value failed") +
        "(.|\n)*open registry keys at exit: 0";
    EXPECT_EXIT(
        {
            ReportOpenKeysAtExit();
            platform::InjectFault("RegSetValueEx", 1, ERROR_ACCESS_DENIED);
            CDDisableAutoPlay();
        },
        ::testing::ExitedWithCode(1), ending);

    CDDisableAutoPlay();
    EXPECT_EXIT(
        {
            ReportOpenKeysAtExit();
            platform::InjectFault("RegSetValueEx", 1, ERROR_ACCESS_DENIED);
            CDRestoreAutoPlay();
        },
        ::testing::ExitedWithCode(1), ending);
    CDRestoreAutoPlay();
}

}  // namespace
