// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Feeds bytes to the settings reader as the text of a settings file, then writes the values
// back over that text: reading must never fail, and what is written must read back to the same
// values (the player's keys and soundfont included).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "settings/player_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const settings::ParsedSettings parsed = settings::ParseSettings(text);
    const std::string written = settings::FormatSettings(text, parsed.values);
    const settings::PlayerSettings back = settings::ParseSettings(written).values;
    if (back.musicVolume != parsed.values.musicVolume ||
        back.effectsVolume != parsed.values.effectsVolume ||
        back.musicSource != parsed.values.musicSource ||
        back.fullscreen != parsed.values.fullscreen || back.soundfont != parsed.values.soundfont ||
        back.keys != parsed.values.keys) {
        __builtin_trap();
    }
    return 0;
}
