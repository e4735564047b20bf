// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// Which effect each happening of the game plays, and how a second one while the first still
// sounds is heard: the thrust goes on as one sound, shots and explosions get a second voice.
#include <gtest/gtest.h>

#include <functional>

#include "game_fixture.h"
#include "sound/effect_voices.h"

namespace {

using EntitySoundsTest = GameWithSoundTest;

DWORD Status(int slot) {
    DWORD status = 0;
    dsGetSound(slot)->GetStatus(&status);
    return status;
}

TEST_F(EntitySoundsTest, EachHappeningPlaysItsOwnEffectWithItsOwnOverlap) {
    struct Happening {
        const char* what;
        std::function<void(int)> happen;  // the n-th time, n = 0 or 1
        int slot;
        std::vector<int> silent;  // slots that must not sound
        int duplicates;           // second voices after the second time
    };
    // A shot laid on a rock that sits far from the ship: the next update destroys the rock.
    const auto shootRock = [](std::int32_t sheet) {
        return [sheet](int n) {
            PlaceRock(sheet, 100 + 200 * n, 100);
            AddTo(effectList, new Shot(kShotSheet, 105 + 200 * n, 105, 0.0, 0.0, 0));
        };
    };
    const Happening cases[] = {
        {"thrust",
         [](int) { Press(Up); },
         SFX_THRUST,
         {SFX_FIRE, SFX_EXPLOSION_BIG, SFX_EXPLOSION_LAST},
         0},
        {"a shot fired",
         [](int) {
             Press(Fire);
             playerShip->fireElapsed = 180;
         },
         SFX_FIRE,
         {SFX_THRUST, SFX_EXPLOSION_BIG, SFX_EXPLOSION_LAST},
         1},
        // The shot's own sound is heard beside the rock's and gets its second voice too.
        {"a small rock destroyed",
         shootRock(kSmallRockSheet),
         SFX_EXPLOSION_LAST,
         {SFX_THRUST, SFX_EXPLOSION_BIG},
         2},
        {"a middle rock destroyed",
         shootRock(kMediumRockSheet),
         SFX_EXPLOSION_BIG,
         {SFX_THRUST, SFX_EXPLOSION_LAST},
         2},
        {"a large rock destroyed",
         shootRock(kLargeRockSheet),
         SFX_EXPLOSION_BIG,
         {SFX_THRUST, SFX_EXPLOSION_LAST},
         2},
        {"the ship destroyed",
         [](int n) {
             // The rock stays where it is; the second ship is put against it again.
             NewShipAt(300, 200);
             if (n == 0) PlaceRock(kSmallRockSheet, 310, 210);
         },
         SFX_EXPLOSION_BIG,
         {SFX_THRUST, SFX_FIRE, SFX_EXPLOSION_LAST},
         1},
    };
    for (const Happening& c : cases) {
        SCOPED_TRACE(c.what);
        EndGame();
        ClearKeyStates(GetKeyBindings());
        dsShutdown();
        dsInit(true);
        NewShipAt(520, 400);
        for (int n = 0; n < 2; ++n) {
            c.happen(n);
            Frame(1);
        }
        // Played once (never looped), and not restarted: the voice is still sounding.
        EXPECT_EQ(Status(c.slot), DSBSTATUS_PLAYING);
        for (int slot : c.silent) EXPECT_EQ(Status(slot), 0u) << "slot " << slot;
        EXPECT_EQ(dsGetDevice()->DuplicateCount(), c.duplicates);
    }
}

}  // namespace
