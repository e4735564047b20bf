// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The entity base's movement step and the owning object lists.
#include "game/object_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"

namespace {

// A minimal entity that records its updates and its destruction in a shared log.
class Probe final : public Entity {
  public:
    // Sets alive from the argument, which defaults to 1, so the sweep cases can create an entity
    // already dead. It also puts the probe's own sprite into the render list, so each live probe
    // counts as one drawn sprite.
    Probe(std::string name, std::vector<std::string>* log, std::int32_t aliveValue = 1)
        : Entity(kShotSheet), name_(std::move(name)), log_(log) {
        alive = aliveValue;
        RenderListInsert(sprite);
    }
    // Logs "~" plus the name, so a test can check which entities were destroyed and in what order.
    ~Probe() override { log_->push_back("~" + name_); }
    // Logs the bare name. Walking a list and calling Update on each node therefore records the
    // list order.
    void Update() override { log_->push_back(name_); }
    void Hit() override {}

  private:
    std::string name_;
    // Not owned. Each test declares the vector before the probes that write to it, so it outlives
    // them.
    std::vector<std::string>* log_;
};

using EntityTest = GameTest;

// Holds the start position and velocity, and the time that MoveAndWrap multiplies the velocity by.
// It also holds the expected double position and the expected integer position of the sprite.
struct WrapCase {
    double x, y, vx, vy;
    std::uint32_t delta;
    double wantX, wantY;
    std::int32_t drawnX, drawnY;
};

// The cases give a range of -100 to 640 across and -100 to 480 down. A position strictly beyond
// one bound jumps to the other; for example, 630 + 1.0 * 10 = 640 sits exactly on the edge and
// stays. The drawn position truncates toward zero, so -0.7 is drawn at 0 and 639.9, 19.9 at 639,
// 19.
TEST_F(EntityTest, MoveAndWrapWrapsPastTheEdgesAndTruncatesTowardZero) {
    // The second row traces -90.5 - 1.0 * 10 = -100.5, which is below -100, so the probe lands at
    // 640.
    const WrapCase cases[] = {
        {631.0, 10.0, 1.0, 0.0, 10, -100.0, 10.0, -100, 10},   // 641 past the right edge
        {-90.5, 10.0, -1.0, 0.0, 10, 640.0, 10.0, 640, 10},    // -100.5 past the left edge
        {630.0, 470.0, 1.0, 1.0, 10, 640.0, 480.0, 640, 480},  // exactly on the edges: stay
        {-90.0, -90.0, -1.0, -1.0, 10, -100.0, -100.0, -100, -100},
        {10.0, 475.0, 0.0, 0.5, 12, 10.0, -100.0, 10, -100},       // past the bottom
        {10.0, -95.0, 0.0, -0.5, 12, 10.0, 480.0, 10, 480},        // past the top
        {639.0, 479.0, 0.2, 0.2, 10, -100.0, -100.0, -100, -100},  // both axes at once
        {0.3, 20.0, -0.1, 0.0, 10, -0.7, 20.0, 0, 20},             // -0.7 is drawn at 0
        {639.5, 20.0, 0.04, -0.01, 10, 639.9, 19.9, 639, 19},
        {100.0, 100.0, 0.2, -0.2, 0, 100.0, 100.0, 100, 100},  // no time, no move
    };
    std::vector<std::string> log;
    for (const WrapCase& c : cases) {
        // All cases share one loop, so failures are labelled with their starting point.
        SCOPED_TRACE(testing::Message() << "from (" << c.x << ", " << c.y << ")");
        Probe probe("p", &log);
        probe.x = c.x;
        probe.y = c.y;
        probe.vx = c.vx;
        probe.vy = c.vy;
        // frameDelta is set by hand rather than through the frame clock. It is the time factor of
        // the move.
        probe.frameDelta = c.delta;
        probe.MoveAndWrap();
        EXPECT_NEAR(probe.x, c.wantX, 1e-9);
        EXPECT_NEAR(probe.y, c.wantY, 1e-9);
        EXPECT_EQ(probe.sprite->x, c.drawnX);
        EXPECT_EQ(probe.sprite->y, c.drawnY);
        EXPECT_EQ(probe.vx, c.vx) << "wrapping keeps the velocity";
    }
}

// A new entity also starts with both timers at zero.
TEST_F(EntityTest, DestroyingAnEntityTakesItsSpriteOutOfTheRenderList) {
    std::vector<std::string> log;
    auto* probe = new Probe("p", &log);
    EXPECT_EQ(RenderListHead(), probe->sprite);
    EXPECT_EQ(probe->frameDelta, 0u);
    EXPECT_EQ(probe->stepInterval, 0u);
    // Deleting through the base pointer must still run Probe's destructor, because only that
    // destructor writes "~p".
    delete static_cast<Entity*>(probe);
    EXPECT_EQ(RenderListHead(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"~p"}));
}

// Holds alive values for a, b and c in list order. It also holds the names whose Update still runs
// after the sweep, and the destructor entries in the order expected.
struct SweepCase {
    std::vector<std::int32_t> alive;  // per entity, in list order
    std::vector<std::string> kept;
    std::vector<std::string> destroyed;
};

// Only an alive value of 0 counts as dead; the row 1, 2, -1 keeps all three. Dead entities are
// destroyed in list order, and the survivors keep their relative order.
TEST_F(EntityTest, SweepDeadRemovesTheDeadAndKeepsTheOrderOfTheRest) {
    const SweepCase cases[] = {
        {{0, 0, 1}, {"c"}, {"~a", "~b"}},  // the first two: the third becomes the head
        {{1, 0, 1}, {"a", "c"}, {"~b"}},   {{1, 1, 0}, {"a", "b"}, {"~c"}},
        {{0, 1, 0}, {"b"}, {"~a", "~c"}},  {{0, 0, 0}, {}, {"~a", "~b", "~c"}},
        {{1, 2, -1}, {"a", "b", "c"}, {}},  // any nonzero value stays
    };
    for (const SweepCase& c : cases) {
        // Prints the three alive values run together, for example "001".
        SCOPED_TRACE(testing::Message() << c.alive[0] << c.alive[1] << c.alive[2]);
        std::vector<std::string> log;
        ObjectList list;
        const char* names[] = {"a", "b", "c"};
        // Append takes the probes over. They are freed only by SweepDead or Clear, never deleted
        // here.
        for (std::size_t i = 0; i < 3; ++i) Append(list, new Probe(names[i], &log, c.alive[i]));
        SweepDead(list);
        EXPECT_EQ(log, c.destroyed);
        log.clear();
        for (ObjectNode* node = list.head; node != nullptr; node = node->next) {
            node->entity->Update();
        }
        EXPECT_EQ(log, c.kept);
        // The count of drawn sprites equals the survivors, so each destroyed probe's sprite left
        // the render list.
        EXPECT_EQ(RenderNodes().size(), c.kept.size()) << "the dead sprites left the list";
        // Clear leaves the head null, so the next case starts with empty lists.
        Clear(list);
        EXPECT_EQ(list.head, nullptr);
    }
}

// The walk reads node->next only after the body runs, and "late" is linked after "b". So the same
// pass reaches it and logs a, b, late.
TEST_F(EntityTest, AnEntityAppendedDuringAWalkIsReachedInTheSamePass) {
    std::vector<std::string> log;
    ObjectList list;
    Append(list, new Probe("a", &log));
    Append(list, new Probe("b", &log));
    bool appended = false;
    for (ObjectNode* node = list.head; node != nullptr; node = node->next) {
        node->entity->Update();
        if (!appended) {
            Append(list, new Probe("late", &log));
            appended = true;
        }
    }
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "late"}));
    log.clear();
    Clear(list);
    // Clear destroys in list order.
    EXPECT_EQ(log, (std::vector<std::string>{"~a", "~b", "~late"}));
    EXPECT_EQ(RenderListHead(), nullptr);
    // A second Clear on an empty list does nothing.
    Clear(list);  // an empty list stays empty
    EXPECT_EQ(list.head, nullptr);
}

}  // namespace
