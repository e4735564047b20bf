// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "music/cd_autoplay.h"

#include "base/fatal_error.h"
#include "platform/winapi/registry.h"

namespace {

// Holds the key from CDDisableAutoPlay until CDRestoreAutoPlay writes back and closes it; nullptr
// means no value waits to be written back, so a restore without a prior disable does nothing.
HKEY autoPlayKey = nullptr;

}  // namespace

void CDDisableAutoPlay() {
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, "AudioCD\\shell", 0, KEY_ALL_ACCESS, &autoPlayKey) !=
        ERROR_SUCCESS) {
        autoPlayKey = nullptr;
        ReportFatalError("Open Registry Key failed", "Registry Error!");
    }
    const BYTE blank[] = {'\0'};
    // sizeof counts the terminating zero, which REG_SZ data carries, so the default value is
    // written as a one-byte string.
    if (RegSetValueExA(autoPlayKey, nullptr, 0, REG_SZ, blank, sizeof blank) != ERROR_SUCCESS) {
        RegCloseKey(autoPlayKey);
        autoPlayKey = nullptr;
        ReportFatalError("Set Registry Value failed", "Don't Panic just a Registry error!");
    }
}

void CDRestoreAutoPlay() {
    if (autoPlayKey == nullptr) return;
    const BYTE play[] = {'p', 'l', 'a', 'y', '\0'};
    // Here sizeof also counts the terminating zero.
    if (RegSetValueExA(autoPlayKey, nullptr, 0, REG_SZ, play, sizeof play) != ERROR_SUCCESS) {
        RegCloseKey(autoPlayKey);
        autoPlayKey = nullptr;
        ReportFatalError("Set Registry Value failed", "Don't Panic just a Registry error!");
    }
    RegCloseKey(autoPlayKey);
    autoPlayKey = nullptr;
}

// Drops the handle without closing the key or writing "play" back.
void ResetAutoPlayForTesting() {
    autoPlayKey = nullptr;
}
