#include <gtest/gtest.h>

#include <memory>

#include "Actions/BasicSideWalk.h"
#include "Actions/BasicStyle.h"
#include "Plans/DefencePlan.h"
#include "Plans/GoalKeeperPlan.h"
#include "Plans/OffensePlan.h"
#include "Plans/PlanTestSupport.h"

namespace {

class DefencePlanTest : public ::testing::Test {
protected:
    void SetUp() override { plantest::resetSharedState(); }
};

// One cycle of the agent's plan step: the command outlives the plan.
std::unique_ptr<Command> cycle(plantest::World& world) {
    return plantest::decideOnce<DefencePlan>(world, "Defence");
}

// The first cycle requests the opening motion and sends the side step in its place; the other roles'
// statics stay as they were.
TEST_F(DefencePlanTest, FirstCycleSidestepsInsteadOfTheOpeningMotion) {
    plantest::World world;
    world.see(1, 0, 1, 0, -3, -2);
    std::unique_ptr<Command> command = cycle(world);
    EXPECT_FALSE(DefencePlan::first);
    EXPECT_EQ(BasicStyle::configSkill.getCurrentSkillName(), "Style");
    EXPECT_EQ(BasicSideWalk::configSkill.getCurrentSkillName(), "RightSideWalk");
    EXPECT_TRUE(plantest::isStepOf(command.get(), "RightSideWalk"));
    EXPECT_TRUE(GoalKeeperPlan::first);
    EXPECT_TRUE(OffensePlan::first);
    EXPECT_EQ(DefencePlan::name, "");
}

// Later cycles step towards the ball's y, to the defender's own left or right as it faces: the other
// goal (+x on side 1, -x on side 2), or its own one when it has turned round; the opening motion is not
// asked again.
TEST_F(DefencePlanTest, StepsTowardsTheBallsY) {
    double const pi = 3.141592653589793;
    struct Case {
        int side;
        double heading;
        double robotY;
        double ballY;
        char const* skill;
    } const cases[] = {{1, 0, 1, -2, "RightSideWalk"},  {1, 0, -1, 2, "LeftSideWalk"},  {1, 0, 0.5, 3, "LeftSideWalk"},
                       {2, pi, 1, -2, "LeftSideWalk"},  {2, pi, -1, 3, "RightSideWalk"}, {2, pi, 0.5, 3, "RightSideWalk"},
                       {1, pi, 1, -2, "LeftSideWalk"},  {2, 0, 1, -2, "RightSideWalk"}};
    for (Case const& c : cases) {
        plantest::resetSharedState();
        DefencePlan::first = false;
        plantest::World world;
        world.side(c.side);
        world.see(1, c.side == 2 ? 9 : -4, c.robotY, c.heading, c.side == 2 ? 0 : 2, c.ballY);
        std::unique_ptr<Command> command = cycle(world);
        EXPECT_EQ(BasicStyle::configSkill.getCurrentSkillName(), "@") << c.skill;
        EXPECT_EQ(BasicSideWalk::sideWalkSide, c.skill);
        EXPECT_TRUE(plantest::isStepOf(command.get(), c.skill)) << c.skill;
        EXPECT_FALSE(DefencePlan::first);
    }
}

// Every cycle hands over a new heap command that nothing else holds; the plan's name stays its own.
TEST_F(DefencePlanTest, EveryCycleHandsOverANewCommand) {
    plantest::World world;
    std::unique_ptr<Command> previous;
    for (int i = 0; i < 4; ++i) {
        world.see(1 + 0.02 * i, 0, 0.5, 0, 1, -1);
        Command* command = nullptr;
        {
            DefencePlan plan("Defence", &world.model());
            plan.decide();
            command = plan.getCommand();
            EXPECT_EQ(plan.getName(), "Defence");
            EXPECT_TRUE(plan.isFinished());
            EXPECT_EQ(plan.successRate(), 0.0f);
        }
        ASSERT_NE(command, nullptr);
        EXPECT_NE(command, previous.get());
        EXPECT_FALSE(plantest::isDatabaseStep(command));
        EXPECT_FALSE(command->toString().empty());
        previous.reset(command);
    }
}

}  // namespace
