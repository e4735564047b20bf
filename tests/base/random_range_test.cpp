// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "base/random_range.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "support/test_host_fixture.h"

namespace {

// Forgetting the seed before and after each test makes the first draw of every test seed again
// from calendar time.
class RandomRangeTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        ForgetRandomSeedForTesting();
    }
    void TearDown() override {
        ForgetRandomSeedForTesting();
        HostTest::TearDown();
    }
};

// The classic C library generator seeded with 1 draws 41, 18467, 6334, 26500, 19169, ...
// (published figures of that generator, not computed by the code under test).
TEST_F(RandomRangeTest, SeedsOnceFromCalendarTimeAndDrawsTheKnownSequence) {
    // Read only at the first draw, which seeds with it.
    Host().calendarSeconds = 1;
    EXPECT_EQ(RandomInt(0, 32767), 41);
    Host().calendarSeconds = 999;  // never seeded again
    EXPECT_EQ(RandomInt(0, 32767), 18467);
    EXPECT_EQ(RandomInt(0, 32767), 6334);
    EXPECT_EQ(RandomInt(0, 32767), 26500);
    EXPECT_EQ(RandomInt(0, 32767), 19169);
}

// Bounds become hundredths and the result is low + draw % (high - low + 1): for 0 to 640 that is
// 41 % 64001 = 41 hundredths.
TEST_F(RandomRangeTest, RangesWorkInHundredthsFromTheDraw) {
    Host().calendarSeconds = 1;
    // Draws 41, 18467, 6334, 26500 in turn.
    EXPECT_DOUBLE_EQ(RandomReal(0, 640), 41 * 0.01);                     // 0.41
    EXPECT_DOUBLE_EQ(RandomReal(-0.2, 0.2), (-20 + 18467 % 41) * 0.01);  // -20 + 17
    // 6334 % 31 is 10, so this gives 20.
    EXPECT_EQ(RandomInt(10, 40), 10 + 6334 % 31);
    // 26500 % 48001 = 26500 hundredths, which is 265.00.
    EXPECT_DOUBLE_EQ(RandomReal(0, 480), 265.0);
}

TEST_F(RandomRangeTest, RangeEdges) {
    SeedRandom(12345);
    // Keeps the first draw from seeding again from calendar time over the seed just set.
    MarkRandomSeededForTesting();
    std::set<int> ints;
    double realMax = -1, realMin = 1e9;
    bool zeroSeen = false;
    std::set<long> smallReals;
    for (int i = 0; i < 200000; ++i) {
        ints.insert(RandomInt(10, 40));
        const double wide = RandomReal(0, 640);
        realMax = std::max(realMax, wide);
        realMin = std::min(realMin, wide);
        const double small = RandomReal(-0.2, 0.2);
        if (small == 0.0) zeroSeen = true;
        // Rounding back to hundredths recovers the integer step, so the 41 values -20 to 20 can be
        // counted.
        smallReals.insert(std::lround(small * 100));
    }
    EXPECT_EQ(*ints.begin(), 10);
    EXPECT_EQ(*ints.rbegin(), 40);
    EXPECT_EQ(ints.size(), 31u);
    // Draws never exceed 32767, so on the 64001-hundredth span of 0 to 640 the result is the draw
    // itself, at most 327.67.
    EXPECT_LE(realMax, 327.67 + 1e-9) << "a span over 32768 hundredths is never covered";
    EXPECT_GT(realMax, 327.0);
    EXPECT_GE(realMin, 0.0);
    EXPECT_TRUE(zeroSeen) << "RandomReal(-0.2, 0.2) can give exactly 0.0";
    EXPECT_EQ(smallReals.size(), 41u);
    EXPECT_EQ(*smallReals.begin(), -20);
    EXPECT_EQ(*smallReals.rbegin(), 20);
}

TEST_F(RandomRangeTest, BoundsAreTruncatedToHundredthsTowardZero) {
    SeedRandom(1);
    MarkRandomSeededForTesting();
    // 0.019 becomes 1 hundredth and 0.029 becomes 2: the only values are 0.01 and 0.02.
    for (int i = 0; i < 100; ++i) {
        const double v = RandomReal(0.019, 0.029);
        EXPECT_TRUE(v == 1 * 0.01 || v == 2 * 0.01) << v;
    }
    // -0.019 truncates toward zero to -1 hundredth, not down to -2.
    for (int i = 0; i < 100; ++i) {
        // Equal bounds leave a one-value range, -1 + draw % 1, so every draw gives -0.01.
        const double v = RandomReal(-0.019, -0.019);
        EXPECT_DOUBLE_EQ(v, -1 * 0.01);
    }
}

}  // namespace
