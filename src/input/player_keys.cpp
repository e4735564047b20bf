// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "input/player_keys.h"

#include "input/key_names.h"

// Entry i holds the default of kBindableActions[i].slot, so the order follows the settings table,
// not KeyAction. Entry 0 is Left's default, not Up's.
PlayerKeys DefaultPlayerKeys() {
    PlayerKeys keys{};
    for (int i = 0; i < kBindableActionCount; ++i) {
        keys[static_cast<std::size_t>(i)] =
            DefaultKeyFor(kBindableActions[static_cast<std::size_t>(i)].slot);
    }
    return keys;
}

// The name is converted to a std::string; a key with no name gives "".
std::string KeyNameFor(std::uint32_t key) {
    return SettingsKeyName(key);
}

std::vector<KeyClash> SeparateClashingKeys(PlayerKeys& keys) {
    const PlayerKeys defaults = DefaultPlayerKeys();
    std::vector<KeyClash> clashes;
    // Putting a moved action back on its default can meet another moved action in turn, so
    // look again; every round puts one action back on its default, and the defaults are all
    // different keys.
    for (bool clash = true; clash;) {
        clash = false;
        for (std::size_t i = 0; i < keys.size() && !clash; ++i) {
            for (std::size_t j = i + 1; j < keys.size() && !clash; ++j) {
                if (keys[i] != keys[j]) continue;
                // If j is off its default, j loses; otherwise i loses. For example, with key_fire
                // set to Left's key while key_turn_left keeps it, j is Fire, which is off its
                // default, so Fire goes back to its default key.
                const std::size_t loser = keys[j] != defaults[j] ? j : i;
                const std::size_t keeper = loser == j ? i : j;
                // The message is built before the reset below, so it still names the key that was
                // asked for.
                clashes.push_back({loser, std::string(kBindableActions[loser].setting) + " = " +
                                              KeyNameFor(keys[loser]) + ": that key is " +
                                              kBindableActions[keeper].setting +
                                              "'s; it stays on " + KeyNameFor(defaults[loser])});
                keys[loser] = defaults[loser];
                // Setting the flag ends both inner loops and restarts the scan from the first
                // pair.
                clash = true;
            }
        }
    }
    return clashes;
}

PlayerKeys ResolvePlayerKeys(const std::array<std::string, kBindableActionCount>& names,
                             std::vector<std::string>& warnings) {
    const PlayerKeys defaults = DefaultPlayerKeys();
    PlayerKeys keys = defaults;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // An empty name means the file leaves this action alone, so it keeps its default with no
        // warning.
        if (names[i].empty()) continue;
        const std::uint32_t key = FindKeyByName(names[i]);
        // FindKeyByName gives 0 for a name no key has.
        if (key == 0) {
            warnings.push_back(std::string(kBindableActions[i].setting) + " = " + names[i] +
                               ": no key has that name; it stays on " + KeyNameFor(defaults[i]));
            continue;
        }
        keys[i] = key;
    }
    // Clash lines are appended after every unknown-name line. Earlier contents of `warnings` are
    // kept.
    for (const KeyClash& clash : SeparateClashingKeys(keys)) warnings.push_back(clash.what);
    return keys;
}
