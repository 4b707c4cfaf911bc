/*
 * Drops one box onto another and reads from the upper box's final height whether the two collided:
 * its centre ends near 1.5 when it rests on the lower box, near 0.5 when it has passed through to
 * the ground.
 */
#include "engine/physics/PhysicsFixture.h"

using namespace ts;
using namespace ts::test;

namespace {

struct GroupCase {
    int lower, upper;
    bool setWhileTouching;  // groups given after the upper box already rests on the lower
    bool stacks;
};

class IgnoreGroupTest : public PhysicsTest, public ::testing::WithParamInterface<GroupCase> {};

}  // namespace

TEST_P(IgnoreGroupTest, BodiesOfOneGroupPassThroughEachOtherButNotTheGround) {
    const GroupCase c = GetParam();
    Ground(0);
    auto& lower = *Box({0, 0.5f, 0}, Vec3::One(), 1.f, "Lower").Get<Rigidbody>();
    auto& upper = *Box({0, 2.f, 0}, Vec3::One(), 1.f, "Upper").Get<Rigidbody>();
    auto give = [&] {
        lower.SetIgnoreGroup(c.lower);
        upper.SetIgnoreGroup(c.upper);
    };
    if (!c.setWhileTouching) give();
    Run(2.f);
    if (c.setWhileTouching) {
        give();
        // A box at rest may have gone to sleep, and would then stay in the air.
        upper.WakeUp();
        Run(2.f);
    }
    EXPECT_NEAR(lower.position().y, 0.5f, 0.05f);
    EXPECT_NEAR(upper.position().y, c.stacks ? 1.5f : 0.5f, 0.05f);
}

// Equal groups alone are not enough: 0 and -1 still stack.
INSTANTIATE_TEST_SUITE_P(Groups, IgnoreGroupTest,
                         ::testing::Values(GroupCase{0, 0, false, true}, GroupCase{3, 3, false, false},
                                           GroupCase{3, 4, false, true}, GroupCase{5, 5, true, false},
                                           GroupCase{-1, -1, false, true}));
