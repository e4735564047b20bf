// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The sound settings: the cursor steps of the options page, the volume bars and the fatal
// answers to values outside their tables.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "menu/sound_options.h"
#include "support/test_host_fixture.h"

namespace {

struct PfindCase {
    std::int32_t direction;
    std::int32_t index;
    std::int32_t row;
    std::int32_t expected;
};

class PfindTest : public ::testing::TestWithParam<PfindCase> {};

TEST_P(PfindTest, StepsWithoutWrapping) {
    const PfindCase& c = GetParam();
    EXPECT_EQ(Pfind(c.direction, c.index, c.row), c.expected);
}

INSTANTIATE_TEST_SUITE_P(RowsAndIndices, PfindTest,
                         ::testing::Values(
                             // DOWN moves the row and ignores the index; the last row stays.
                             PfindCase{1, 7, 1, 2}, PfindCase{1, 7, 2, 3}, PfindCase{1, 7, 3, 3},
                             // UP: the first row stays.
                             PfindCase{2, 7, 3, 2}, PfindCase{2, 7, 2, 1}, PfindCase{2, 7, 1, 1},
                             // RIGHT moves the index and ignores the row; 19 stays.
                             PfindCase{3, 0, 2, 1}, PfindCase{3, 18, 2, 19},
                             PfindCase{3, 19, 2, 19},
                             // LEFT: 0 stays.
                             PfindCase{4, 19, 2, 18}, PfindCase{4, 1, 2, 0},
                             PfindCase{4, 0, 2, 0}));

using SoundSettingsDeathTest = HostTest;

TEST_F(SoundSettingsDeathTest, PfindRefusesUnknownDirections) {
    for (std::int32_t direction : {0, 5, -1}) {
        EXPECT_EXIT(Pfind(direction, 0, 1), ::testing::ExitedWithCode(1),
                    "Bad Directional Data sent to Pfind in Setup: Menu Error")
            << "direction " << direction;
    }
}

TEST_F(SoundSettingsDeathTest, SndSetVolumeRefusesUnknownTargets) {
    for (std::int32_t target : {0, 3}) {
        EXPECT_EXIT(SndSetVolume(target), ::testing::ExitedWithCode(1),
                    "Bad sys name sent to SndSetVolume: Sound Setup Error")
            << "target " << target;
    }
}

TEST(VolumeBarTest, MarksTheIndexAmongFullStops) {
    EXPECT_EQ(std::string(MakeVolumeBar(19).data()), "...................|");
    EXPECT_EQ(std::string(MakeVolumeBar(0).data()), "|...................");
    EXPECT_EQ(std::string(MakeVolumeBar(7).data()), ".......|............");
    EXPECT_EQ(MakeVolumeBar(7).back(), '\0');
}

TEST(VolumeStepsTest, TwentyDocumentedLevelsAndEveryLevelFindsItsPlace) {
    const std::int32_t documented[] = {-10000, -5000, -2500, -2000, -1500, -1000, -900,
                                       -800,   -700,  -600,  -500,  -400,  -350,  -300,
                                       -250,   -200,  -150,  -100,  -50,   0};
    ASSERT_EQ(VolumeSteps.size(), std::size(documented));
    for (std::size_t i = 0; i < VolumeSteps.size(); ++i) {
        EXPECT_EQ(VolumeSteps[i], documented[i]) << "step " << i;
        EXPECT_EQ(VolumeStepIndex(documented[i]), static_cast<std::int32_t>(i));
    }
}

}  // namespace
