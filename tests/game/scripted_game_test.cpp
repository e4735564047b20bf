// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// A long game with random frame times and random play, checked after every frame for the
// state the rest of the program relies on. Run under the address and undefined-behaviour
// sanitizers it also shows that no entity or sprite is leaked, freed twice or used after
// being swept.
#include <gtest/gtest.h>

#include <random>

#include "game_fixture.h"

namespace {

using ScriptedGameTest = GameTest;

TEST_F(ScriptedGameTest, ThousandsOfFramesOfRandomPlayKeepTheWorldConsistent) {
    StartGame();
    std::mt19937 script(4242);
    std::uniform_int_distribution<int> frameMs(0, 45);
    std::uniform_int_distribution<int> percent(0, 99);
    // Keys the player holds change now and then; the track keys are tapped once in a while.
    // The pause, menu and screenshot keys belong to whole-program tests: they wait on the
    // keyboard and the display.
    const KeyAction heldKeys[] = {Up, Down, Left, Right, Fire};

    std::int32_t lastScore = 0;
    int waves = 0, shipsReplaced = 0;
    for (int frame = 0; frame < 6000; ++frame) {
        for (KeyAction key : heldKeys) {
            if (percent(script) < 8) Press(key, percent(script) < 50);
        }
        if (percent(script) == 0) Press(NextTrack);
        if (percent(script) == 0) Press(PrevTrack);
        // Fire most of the time, so rocks break and waves turn over.
        if (percent(script) < 70) Press(Fire);

        const auto ms = static_cast<std::uint32_t>(frameMs(script));
        Frame(ms);
        SCOPED_TRACE(frame);

        ASSERT_NE(playerShip, nullptr);
        ASSERT_EQ(playerShip->IsAlive(), 1);
        // A ship made after this frame's updates has not been updated yet.
        if (ms > 0 && playerShip->frameDelta == 0) ++shipsReplaced;
        ASSERT_NE(asteroidList.head, nullptr) << "a cleared wave is replaced at once";
        ASSERT_GE(score, lastScore);
        if (score - lastScore >= 10000) ++waves;
        lastScore = score;

        std::size_t entities = 1;
        for (const ObjectList* list : {&asteroidList, &effectList}) {
            for (ObjectNode* node = list->head; node != nullptr; node = node->next) {
                ASSERT_NE(node->entity->IsAlive(), 0) << "swept before drawing";
                ASSERT_LT(node->entity->sprite->currentFrame, node->entity->sprite->frameCount);
                ++entities;
            }
        }
        std::vector<SpriteInstance*> drawn = RenderNodes();
        ASSERT_EQ(drawn.size(), entities) << "one drawn sprite per live entity";
        for (std::size_t i = 1; i < drawn.size(); ++i) {
            ASSERT_LE(drawn[i - 1]->sheetIndex, drawn[i]->sheetIndex);
        }
        ASSERT_EQ(GetKeyBindings()[NextTrack].state, 0);
        ASSERT_EQ(GetKeyBindings()[PrevTrack].state, 0);
    }
    // The script is fixed, so these say that its game reached the replacement paths.
    EXPECT_GT(waves, 0);
    EXPECT_GT(shipsReplaced, 0);
    RecordProperty("waves", waves);
    RecordProperty("shipsReplaced", shipsReplaced);

    EndGame();
    EXPECT_EQ(RenderListHead(), nullptr);
}

}  // namespace
