#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Actions/BasicDash.h"
#include "Actions/BasicKick.h"
#include "Actions/BasicStandUp.h"
#include "Actions/BasicStyle.h"
#include "Plans/DefencePlan.h"
#include "Plans/GoalKeeperPlan.h"
#include "Plans/OffensePlan.h"
#include "Plans/PlanTestSupport.h"

namespace {

double const PI = 3.141592653589793;

class OffensePlanTest : public ::testing::Test {
protected:
    void SetUp() override { plantest::resetSharedState(); }
};

std::unique_ptr<Command> cycle(plantest::World& world) {
    return plantest::decideOnce<OffensePlan>(world, "Offense");
}

// The first cycle sends one step of the opening motion and nothing else: no target, no log
// line, no stand-up although the robot lies on the ground.
TEST_F(OffensePlanTest, FirstCycleSendsTheOpeningMotion) {
    plantest::World world;
    world.side(2);
    world.fall(3);
    plantest::MainCapture log;
    std::unique_ptr<Command> command = cycle(world);
    EXPECT_FALSE(OffensePlan::first);
    EXPECT_TRUE(plantest::isStepOf(command.get(), "Style"));
    EXPECT_EQ(BasicStyle::configSkill.getCurrentSkillName(), "Style");
    EXPECT_EQ(OffensePlan::name, "");
    EXPECT_EQ(OffensePlan::mPoint.x, 0.0f);
    EXPECT_EQ(BasicStandUp::configSkill.getCurrentSkillName(), "@");
    EXPECT_EQ(log.text().find(" Name: "), std::string::npos);
    EXPECT_TRUE(GoalKeeperPlan::first);
    EXPECT_TRUE(DefencePlan::first);
}

// The target lies far beyond the opponent's goal line: x -100 on side 2, 100 on any other; the
// walk starts in the second cycle and goes on in the third.
TEST_F(OffensePlanTest, WalksToTheTargetOfItsSide) {
    struct Case {
        int side;
        float x;
    } const cases[] = {{0, 100.0f}, {1, 100.0f}, {2, -100.0f}};
    for (Case const& c : cases) {
        plantest::resetSharedState();
        OffensePlan::first = false;
        plantest::World world;
        world.side(c.side);
        world.see(1, c.x > 0 ? -2 : 2, 0, c.x > 0 ? 0 : PI, 0, 0);
        for (char const* state : {"", "dash"}) {
            ASSERT_EQ(OffensePlan::name, state);
            std::unique_ptr<Command> command = cycle(world);
            EXPECT_EQ(OffensePlan::mPoint.x, c.x) << c.side;
            EXPECT_EQ(OffensePlan::mPoint.y, 0.0f);
            EXPECT_EQ(OffensePlan::mPoint.z, 0.0f);
            EXPECT_EQ(OffensePlan::name, "dash");
            EXPECT_EQ(BasicDash::configSkill.getCurrentSkillName(), "Walk") << c.side << " " << state;
            EXPECT_TRUE(plantest::isStepOf(command.get(), "Walk")) << c.side << " " << state;
        }
    }
}

// Each cycle logs the state and the distance to the target, the robot's height included.
TEST_F(OffensePlanTest, LogsStateAndDistance) {
    struct Case {
        int side;
        math::Vector3<float> own;
        char const* state;
        char const* lines;
    } const cases[] = {
        {1, math::Vector3<float>(97, 0, 4), "", " Name: \nDIST: 5\n"},
        {2, math::Vector3<float>(-97, 4, 0), "dash", " Name: dash\nDIST: 5\n"},
        {0, math::Vector3<float>(98.5f, 0, 0), "standup", " Name: standup\nDIST: 1.5\n"},
    };
    for (Case const& c : cases) {
        plantest::resetSharedState();
        OffensePlan::first = false;
        OffensePlan::name = c.state;
        BasicStandUp::configSkill.setCurrentSkillName("FrontStandUp");
        plantest::World world;
        world.side(c.side);
        world->getSelf()->setPosition(c.own);
        plantest::MainCapture log;
        std::unique_ptr<Command> command = cycle(world);
        EXPECT_EQ(log.text().substr(0, std::string(c.lines).size()), c.lines);
    }
}

// A fall while walking starts a stand-up at once, the wait clock restarted; a fall while standing
// up starts none, the current one goes on.
TEST_F(OffensePlanTest, StandsUpAfterAFall) {
    OffensePlan::first = false;
    OffensePlan::name = "dash";
    plantest::World world;
    world.side(1);
    world.fall(5);
    Command::setTime(0.0f);
    std::unique_ptr<Command> command = cycle(world);
    EXPECT_EQ(OffensePlan::name, "standup");
    EXPECT_EQ(BasicStandUp::configSkill.getCurrentSkillName(), "FrontStandUp");
    EXPECT_TRUE(plantest::isStepOf(command.get(), "FrontStandUp"));
    EXPECT_TRUE(plantest::waitClockStopped(5.0f));

    BasicStandUp::configSkill.setCurrentSkillName("BackStandUp");
    Command::setTime(0.0f);
    world.fall(5.5);
    command = cycle(world);
    EXPECT_EQ(OffensePlan::name, "standup");
    EXPECT_EQ(BasicStandUp::configSkill.getCurrentSkillName(), "BackStandUp");
    EXPECT_TRUE(plantest::isStepOf(command.get(), "BackStandUp"));
    EXPECT_FALSE(plantest::waitClockStopped(5.5f));
}

// A finished stand-up or a finished walk restarts the walk: the turn in progress is dropped and the
// kick's player goes back to "@".
TEST_F(OffensePlanTest, RestartsTheWalkOnceFinished) {
    OffensePlan::first = false;
    for (char const* state : {"standup", "dash"}) {
        plantest::resetSharedState();
        OffensePlan::first = false;
        OffensePlan::name = state;
        plantest::World world;
        world.side(1);
        world.see(1, -2, 0.2, 0, 0, 0);
        BasicKick::configSkill.setCurrentSkillName("LeftKick");
        char const* skill = "Walk";
        if (std::string(state) == "standup") {
            BasicStandUp::configSkill.setCurrentSkillName("Stop");
            BasicStandUp::configSkill.setFinishedSkill(true);
            DashNormalGotoPoint::firstFinished = true;
            DashNormalGotoPoint::isAction = true;
            BasicDash::configSkill.setCurrentSkillName("Walk");
        } else {
            // Stopped within reach of the target: the walk's test finds it finished.
            world->getSelf()->setPosition(math::Vector3<float>(100, 0.1f, 0));
            DashNormalGotoPoint::firstFinished = true;
            BasicDash::configSkill.setCurrentSkillName("Stop");
            BasicDash::configSkill.setFinishedSkill(true);
            skill = "Stop";
        }
        std::unique_ptr<Command> command = cycle(world);
        EXPECT_EQ(OffensePlan::name, "dash") << state;
        EXPECT_FALSE(DashNormalGotoPoint::isAction) << state;
        EXPECT_EQ(BasicKick::configSkill.getCurrentSkillName(), "@") << state;
        EXPECT_EQ(BasicKick::kickSide, "LeftKick") << state;
        EXPECT_EQ(BasicDash::configSkill.getCurrentSkillName(), skill) << state;
        EXPECT_TRUE(plantest::isStepOf(command.get(), skill)) << state;
    }
}

// Every construction of an action is one replay request: a continued walk or stand-up is built for
// its test and again for its command, a restart builds the walk three times.
TEST_F(OffensePlanTest, BuildsEachActionOncePerUse) {
    struct Case {
        char const* state;
        char const* standUpSkill;
        bool finished;
        int walks;
        int standUps;
    } const cases[] = {
        {"", "@", false, 1, 0},
        {"dash", "@", false, 2, 0},
        {"dash", "@", true, 3, 0},
        {"standup", "FrontStandUp", false, 0, 2},
        {"standup", "Stop", true, 2, 1},
    };
    for (Case const& c : cases) {
        plantest::resetSharedState();
        OffensePlan::first = false;
        OffensePlan::name = c.state;
        plantest::World world;
        world.side(1);
        world.see(1, -2, 0, 0, 0, 0);
        BasicStandUp::configSkill.setCurrentSkillName(c.standUpSkill);
        BasicStandUp::configSkill.setFinishedSkill(c.finished);
        if (std::string(c.state) == "dash") {
            DashNormalGotoPoint::firstFinished = true;
            BasicDash::configSkill.setCurrentSkillName(c.finished ? "Stop" : "Walk");
            BasicDash::configSkill.setFinishedSkill(c.finished);
            if (c.finished)
                world->getSelf()->setPosition(math::Vector3<float>(100, 0.1f, 0));
        }
        plantest::MainCapture log;
        std::unique_ptr<Command> command = cycle(world);
        std::string const label = std::string(c.state) + (c.finished ? " finished" : "");
        EXPECT_EQ(log.lines("getBodyDirection : "), c.walks) << label;
        EXPECT_EQ(log.lines("mCurrentSkillName : " + std::string(c.standUpSkill)), c.standUps) << label;
        EXPECT_EQ(OffensePlan::name, c.walks > 0 ? "dash" : "standup") << label;
    }
}

// Each cycle hands over a new heap command, none of the skill database's, valid after the plan.
TEST_F(OffensePlanTest, EveryCycleHandsOverANewCommand) {
    plantest::World world;
    world.side(1);
    std::unique_ptr<Command> previous;
    for (int i = 0; i < 6; ++i) {
        if (i == 3)
            world.fall(1 + 0.02 * i);
        else
            world.see(1 + 0.02 * i, -3, 0.5, 0, 0, 0);
        std::unique_ptr<Command> command = cycle(world);
        ASSERT_NE(command, nullptr) << i;
        EXPECT_NE(command.get(), previous.get()) << i;
        EXPECT_FALSE(plantest::isDatabaseStep(command.get())) << i;
        EXPECT_FALSE(command->toString().empty()) << i;
        world->getSelf()->setLastCommand(command.get());
        previous = std::move(command);
    }
    EXPECT_EQ(OffensePlan::name, "standup");
    world->getSelf()->setLastCommand(nullptr);
}

}  // namespace
