#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Actions/BasicSideWalk.h"
#include "Actions/BasicStandUp.h"
#include "Actions/BasicStyle.h"
#include "Actions/LeftDiv.h"
#include "Actions/RightDiv.h"
#include "Plans/DefencePlan.h"
#include "Plans/GoalKeeperPlan.h"
#include "Plans/OffensePlan.h"
#include "Plans/PlanTestSupport.h"

namespace {

class GoalKeeperPlanTest : public ::testing::Test {
protected:
    void SetUp() override { plantest::resetSharedState(); }
};

std::unique_ptr<Command> cycle(plantest::World& world) {
    return plantest::decideOnce<GoalKeeperPlan>(world, "Goalie");
}

enum Choice { SIDE_STEP, RIGHT_DIVE, LEFT_DIVE };

// What the command is: a step of the side step skill now playing, or one of the dives with its
// joint velocities computed.
::testing::AssertionResult is(Command const* command, Choice choice) {
    if (command == nullptr)
        return ::testing::AssertionFailure() << "no command";
    if (choice == SIDE_STEP) {
        std::string const skill = BasicSideWalk::configSkill.getCurrentSkillName();
        if (skill != "LeftSideWalk" && skill != "RightSideWalk")
            return ::testing::AssertionFailure() << "side step player at " << skill;
        if (!plantest::isStepOf(command, skill))
            return ::testing::AssertionFailure() << "not a step of " << skill;
        return ::testing::AssertionSuccess();
    }
    float const knee = command->getLeftLegCommand()->getHingeJointCommand(3)->getJointTargetAlphaValue();
    float const foot = command->getLeftLegCommand()->getHingeJointCommand(5)->getJointTargetAlphaValue();
    float const kneeWanted = choice == RIGHT_DIVE ? -60.0f : -30.0f;
    float const footWanted = choice == RIGHT_DIVE ? 0.0f : -30.0f;
    if (command->getPrecisionValue() != 2.0f || knee != kneeWanted || foot != footWanted)
        return ::testing::AssertionFailure() << "precision " << command->getPrecisionValue() << ", left knee " << knee
                                             << ", left foot " << foot;
    // The shoulder goes from 0 to 90: its controller has run.
    if (command->getLeftArmCommand()->getHingeJointCommand(0)->getJointCommandAlphaValue() == 0.0f)
        return ::testing::AssertionFailure() << "joint velocities not computed";
    return ::testing::AssertionSuccess();
}

// The limit is -5 on side 1 and 5 on any other side; at or beyond it the keeper steps to the
// middle, nearer it dives to the ball's side. A ball straight ahead calls for neither dive.
TEST_F(GoalKeeperPlanTest, ChoosesByTheBallAndItsSide) {
    struct Case {
        int side;
        float ballX;
        float ballY;
        char const* before;
        Choice choice;
        char const* after;
    } const cases[] = {
        {1, -5.0f, 1, "", SIDE_STEP, "sideWalk"},      {1, -5.01f, 1, "", RIGHT_DIVE, "div"},
        {1, -7, -2, "sideWalk", LEFT_DIVE, "div"},     {1, 4, -1, "div", SIDE_STEP, "sideWalk"},
        {2, 5.0f, -1, "", SIDE_STEP, "sideWalk"},      {2, 4.99f, 0.5f, "", RIGHT_DIVE, "div"},
        {2, 0, -0.5f, "div", LEFT_DIVE, "div"},        {2, -9, 2, "sideWalk", RIGHT_DIVE, "div"},
        {0, 5, 2, "", SIDE_STEP, "sideWalk"},          {0, 4, -2, "", LEFT_DIVE, "div"},
        {2, 0, 0, "div", SIDE_STEP, "div"},            {1, -6, 0, "sideWalk", SIDE_STEP, "sideWalk"},
    };
    for (Case const& c : cases) {
        plantest::resetSharedState();
        GoalKeeperPlan::first = false;
        GoalKeeperPlan::name = c.before;
        plantest::World world;
        world.side(c.side);
        world.see(2, -4, 0.5, 0, 0, 0);
        world.ball(c.ballX, c.ballY);
        std::unique_ptr<Command> command = cycle(world);
        std::string const label = "side " + std::to_string(c.side) + " ball " + std::to_string(c.ballX) + ", " +
                                  std::to_string(c.ballY);
        EXPECT_TRUE(is(command.get(), c.choice)) << label;
        EXPECT_EQ(GoalKeeperPlan::name, c.after) << label;
        EXPECT_EQ(BasicStyle::configSkill.getCurrentSkillName(), "@") << label;
        EXPECT_EQ(BasicStandUp::configSkill.getCurrentSkillName(), "@") << label;
    }
}

// The first cycle asks for the opening motion and sends the choice by the ball in its place; the
// dive clocks start in it, so a fallen keeper does not stand up yet. The other roles are untouched.
TEST_F(GoalKeeperPlanTest, FirstCycle) {
    plantest::World world;
    world.side(1);
    world.see(50, -4, 0.5, 0, 3, 1);
    world.fall(50);
    ASSERT_TRUE(world->isFallen());
    std::unique_ptr<Command> command = cycle(world);
    EXPECT_FALSE(GoalKeeperPlan::first);
    EXPECT_EQ(BasicStyle::configSkill.getCurrentSkillName(), "Style");
    EXPECT_TRUE(is(command.get(), SIDE_STEP));
    EXPECT_EQ(GoalKeeperPlan::name, "sideWalk");
    EXPECT_EQ(LeftDiv::time, 50.0f);
    EXPECT_EQ(RightDiv::time, 50.0f);
    EXPECT_EQ(BasicStandUp::configSkill.getCurrentSkillName(), "@");
    EXPECT_TRUE(DefencePlan::first);
    EXPECT_TRUE(OffensePlan::first);
    EXPECT_EQ(OffensePlan::name, "");
}

// A fall leads to a stand-up only once more than 20 s have passed on the dive clocks; the stand-up
// stops them and restarts the wait clock, goes on until it has finished without a new start, and
// its finish is followed by a choice by the ball in the same cycle.
TEST_F(GoalKeeperPlanTest, StandsUpAfterTheDiveClocksRunOut) {
    GoalKeeperPlan::first = false;
    plantest::World world;
    world.side(1);
    world.see(10, -4, 0.5, 0, 3, 1);
    std::unique_ptr<Command> command = cycle(world);
    EXPECT_EQ(GoalKeeperPlan::name, "sideWalk");
    ASSERT_EQ(LeftDiv::time, 10.0f);

    world.fall(30);
    command = cycle(world);
    EXPECT_EQ(GoalKeeperPlan::name, "sideWalk") << "20 s exactly";
    EXPECT_TRUE(is(command.get(), SIDE_STEP));

    Command::setTime(0.0f);
    world.fall(30.25);
    command = cycle(world);
    EXPECT_EQ(GoalKeeperPlan::name, "standup");
    EXPECT_EQ(LeftDiv::time, -1.0f);
    EXPECT_EQ(RightDiv::time, -1.0f);
    EXPECT_EQ(BasicStandUp::configSkill.getCurrentSkillName(), "FrontStandUp");
    EXPECT_TRUE(plantest::isStepOf(command.get(), "FrontStandUp"));
    EXPECT_TRUE(plantest::waitClockStopped(30.25f));

    world.fall(30.5);
    command = cycle(world);
    EXPECT_EQ(GoalKeeperPlan::name, "standup");
    EXPECT_EQ(LeftDiv::time, 30.5f);
    EXPECT_EQ(RightDiv::time, 30.5f);
    EXPECT_TRUE(plantest::isStepOf(command.get(), BasicStandUp::configSkill.getCurrentSkillName()));

    // Still down long after: the stand-up in progress goes on, the clocks keep running.
    BasicStandUp::configSkill.setCurrentSkillName("BackStandUp");
    world.fall(70);
    command = cycle(world);
    EXPECT_EQ(GoalKeeperPlan::name, "standup");
    EXPECT_EQ(BasicStandUp::configSkill.getCurrentSkillName(), "BackStandUp");
    EXPECT_EQ(LeftDiv::time, 30.5f);

    // "Stop" has passed its last step: the test finds the stand-up finished.
    BasicStandUp::configSkill.setCurrentSkillName("Stop");
    BasicStandUp::configSkill.setFinishedSkill(true);
    BasicStandUp::configSkill.setCurrentConfigStepNumber(0);
    world.see(71, -4, 0.5, 0, -8, -1);
    command = cycle(world);
    EXPECT_EQ(GoalKeeperPlan::name, "div");
    EXPECT_TRUE(is(command.get(), LEFT_DIVE));
}

// An unfinished stand-up is built for its test and again for its command: two replay requests.
TEST_F(GoalKeeperPlanTest, ContinuedStandUpIsRequestedTwice) {
    GoalKeeperPlan::first = false;
    GoalKeeperPlan::name = "standup";
    BasicStandUp::configSkill.setCurrentSkillName("BackStandUp");
    plantest::World world;
    world.side(1);
    world.see(1, -4, 0.5, 0, -8, 1);
    std::unique_ptr<Command> command;
    {
        plantest::MainCapture log;
        command = cycle(world);
        EXPECT_EQ(log.lines("mCurrentSkillName : BackStandUp"), 2);
        EXPECT_EQ(log.lines("mCurrentSkillName : "), 2);
    }
    EXPECT_EQ(GoalKeeperPlan::name, "standup");
    EXPECT_TRUE(plantest::isStepOf(command.get(), "BackStandUp"));
}

// Each cycle hands over a new heap command, none of the skill database's, valid after the plan.
TEST_F(GoalKeeperPlanTest, EveryCycleHandsOverANewCommand) {
    plantest::World world;
    world.side(2);
    std::unique_ptr<Command> previous;
    float const ballX[] = {7, 2, 2, 7, 0};
    float const ballY[] = {1, 1, -1, -1, 0};
    for (int i = 0; i < 5; ++i) {
        world.see(1 + 0.02 * i, 3, 0.5, 0, 0, 0);
        world.ball(ballX[i], ballY[i]);
        std::unique_ptr<Command> command = cycle(world);
        ASSERT_NE(command, nullptr) << i;
        EXPECT_NE(command.get(), previous.get()) << i;
        EXPECT_FALSE(plantest::isDatabaseStep(command.get())) << i;
        EXPECT_FALSE(command->toString().empty()) << i;
        world->getSelf()->setLastCommand(command.get());
        previous = std::move(command);
    }
    world->getSelf()->setLastCommand(nullptr);
}

}  // namespace
