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

// What the keeper does, as it sees it: the side step skills step to its own left or right; both
// dives fall backwards, the right dive to its left and the left dive to its right.
enum Choice { SIDE_STEP, STEP_LEFT, STEP_RIGHT, FALL_LEFT, FALL_RIGHT };

// What the command is: a step of the side step skill now playing (of the one named, for a step to
// one side), or one of the dives with its joint velocities computed.
::testing::AssertionResult is(Command const* command, Choice choice) {
    if (command == nullptr)
        return ::testing::AssertionFailure() << "no command";
    if (choice == SIDE_STEP || choice == STEP_LEFT || choice == STEP_RIGHT) {
        std::string const skill = BasicSideWalk::configSkill.getCurrentSkillName();
        if (skill != "LeftSideWalk" && skill != "RightSideWalk")
            return ::testing::AssertionFailure() << "side step player at " << skill;
        if (choice != SIDE_STEP && skill != (choice == STEP_LEFT ? "LeftSideWalk" : "RightSideWalk"))
            return ::testing::AssertionFailure() << "stepping with " << skill;
        if (!plantest::isStepOf(command, skill))
            return ::testing::AssertionFailure() << "not a step of " << skill;
        return ::testing::AssertionSuccess();
    }
    float const knee = command->getLeftLegCommand()->getHingeJointCommand(3)->getJointTargetAlphaValue();
    float const foot = command->getLeftLegCommand()->getHingeJointCommand(5)->getJointTargetAlphaValue();
    // The right dive bends the left knee to -60 and keeps the left foot at 0; the left dive -30, -30.
    float const kneeWanted = choice == FALL_LEFT ? -60.0f : -30.0f;
    float const footWanted = choice == FALL_LEFT ? 0.0f : -30.0f;
    if (command->getPrecisionValue() != 2.0f || knee != kneeWanted || foot != footWanted)
        return ::testing::AssertionFailure() << "precision " << command->getPrecisionValue() << ", left knee " << knee
                                             << ", left foot " << foot;
    // The shoulder goes from 0 to 90: its controller has run.
    if (command->getLeftArmCommand()->getHingeJointCommand(0)->getJointCommandAlphaValue() == 0.0f)
        return ::testing::AssertionFailure() << "joint velocities not computed";
    return ::testing::AssertionSuccess();
}

// The keeper in front of its own goal, facing the other one: side 1 (and a side not yet named) at
// (-14, 1) facing +x, side 2 at (14, 1) facing -x. While the ball is 10 m or more up the field it
// steps to the middle, y 0; nearer it dives to the ball's side; a ball straight ahead calls for
// neither dive and it steps to the middle.
TEST_F(GoalKeeperPlanTest, ChoosesByTheBallAsItSeesIt) {
    struct Case {
        char const* what;
        int side;
        float ballX;
        float ballY;
        char const* before;
        Choice choice;
        char const* after;
    } const cases[] = {
        {"in front of its goal, to its left", 1, -12, 2, "", FALL_LEFT, "div"},
        {"in front of its goal, to its right", 1, -12, -2, "sideWalk", FALL_RIGHT, "div"},
        {"just within 10 m", 1, -5.01f, 1, "", FALL_LEFT, "div"},
        {"10 m up the field", 1, -5, -1, "div", STEP_RIGHT, "sideWalk"},
        {"far away", 1, 10, 3, "", STEP_RIGHT, "sideWalk"},
        {"straight ahead", 1, -12, 0, "div", STEP_RIGHT, "sideWalk"},
        {"side 0: to its left", 0, -12, 2, "", FALL_LEFT, "div"},
        {"side 0: far away", 0, 4, -2, "", STEP_RIGHT, "sideWalk"},
        {"side 2: in front of its goal, to its left", 2, 12, -2, "", FALL_LEFT, "div"},
        {"side 2: in front of its goal, to its right", 2, 12, 2, "sideWalk", FALL_RIGHT, "div"},
        {"side 2: just within 10 m", 2, 5.01f, -1, "", FALL_LEFT, "div"},
        {"side 2: 10 m up the field", 2, 5, 1, "div", STEP_LEFT, "sideWalk"},
        {"side 2: on the centre spot", 2, 0, 0, "div", STEP_LEFT, "sideWalk"},
        {"side 2: far away", 2, -10, 3, "", STEP_LEFT, "sideWalk"},
        {"side 2: straight ahead", 2, 12, 0, "div", STEP_LEFT, "sideWalk"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        plantest::resetSharedState();
        GoalKeeperPlan::first = false;
        GoalKeeperPlan::name = c.before;
        plantest::World world;
        world.side(c.side);
        if (c.side == 2)
            world.see(2, 14, 1, 3.141592653589793, 0, 0);
        else
            world.see(2, -14, 1, 0, 0, 0);
        world.ball(c.ballX, c.ballY);
        std::unique_ptr<Command> command = cycle(world);
        EXPECT_TRUE(is(command.get(), c.choice));
        EXPECT_EQ(GoalKeeperPlan::name, c.after);
        EXPECT_EQ(BasicStyle::configSkill.getCurrentSkillName(), "@");
        EXPECT_EQ(BasicStandUp::configSkill.getCurrentSkillName(), "@");
    }
}

// A ball straight ahead after a stand-up: the keeper side-steps in state "sideWalk", so a later fall
// starts a new stand-up.
TEST_F(GoalKeeperPlanTest, StraightAheadAfterAStandUpLeavesTheStandUp) {
    GoalKeeperPlan::first = false;
    GoalKeeperPlan::name = "standup";
    BasicStandUp::configSkill.setCurrentSkillName("Stop");
    BasicStandUp::configSkill.setFinishedSkill(true);
    BasicStandUp::configSkill.setCurrentConfigStepNumber(0);
    plantest::World world;
    world.side(1);
    world.see(10, -14, 0.5, 0, 0, 0);
    world.ball(-8, 0);
    std::unique_ptr<Command> command = cycle(world);
    EXPECT_EQ(GoalKeeperPlan::name, "sideWalk");
    EXPECT_TRUE(is(command.get(), STEP_RIGHT));
    ASSERT_EQ(LeftDiv::time, 10.0f);

    world.fall(30.25);
    command = cycle(world);
    EXPECT_EQ(GoalKeeperPlan::name, "standup");
    EXPECT_EQ(BasicStandUp::configSkill.getCurrentSkillName(), "FrontStandUp");
    EXPECT_TRUE(plantest::isStepOf(command.get(), "FrontStandUp"));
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
    EXPECT_TRUE(is(command.get(), FALL_RIGHT));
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
