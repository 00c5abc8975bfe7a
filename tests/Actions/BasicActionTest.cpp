#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Actions/ActionFixture.h"
#include "Actions/BasicKick.h"
#include "Actions/BasicSideWalk.h"
#include "Actions/BasicStandUp.h"
#include "Actions/BasicStyle.h"
#include "Actions/BasicTurn.h"
#include "Skills/ConfigSkill.h"
#include "Utilities/Debugger.h"
#include "World/Self.h"
#include "World/WorldTestSupport.h"

namespace
{

using actiontest::ActionWorld;
using actiontest::steps;

// One cycle of a scenario: the pose the robot holds when the action is built (a skill's step,
// or far from every pose when skill is null), and what the family's player and the action show after.
struct Cycle
{
    char const* skill;
    unsigned int step;
    char const* name;
    unsigned int counter;
    bool skillFinished;
    bool finished;
};

unsigned int counter()
{
    return BasicKick::configSkill.getCurrentConfigStepNumber();
}

void setCounter(unsigned int value)
{
    BasicKick::configSkill.setCurrentConfigStepNumber(value);
}

class ActionTest : public testing::Test
{
protected:
    void hold(Cycle const& c)
    {
        if (c.skill == nullptr)
            w.holdAway();
        else
            w.holdPose(c.skill, c.step);
    }

    // Checks one built action against its row; the command is the caller's to delete.
    void check(BasicAction& action, ConfigSkill& player, Cycle const& c, bool discard, bool ratedByStop = true)
    {
        EXPECT_EQ(c.name, player.getCurrentSkillName());
        EXPECT_EQ(c.counter, counter());
        EXPECT_EQ(c.skillFinished, player.isFinished());
        EXPECT_EQ(c.finished, action.isFinished());
        EXPECT_EQ(c.finished && ratedByStop ? 100.0f : 0.0f, action.getSuccessRate());
        EXPECT_EQ(discard, action.getCommand() == nullptr);
        delete action.getCommand();
    }

    ActionWorld w;
};

// The statics move the same whether the action keeps its command or not.
class ActionStateTest : public ActionTest, public testing::WithParamInterface<bool>
{
};

INSTANTIATE_TEST_SUITE_P(Discard, ActionStateTest, testing::Bool(),
                         [](testing::TestParamInfo<bool> const& info) { return info.param ? "Discarded" : "Kept"; });

TEST_P(ActionStateTest, KickRunsTheSkillStateMachine)
{
    const Cycle cycles[] = {
        {"LeftKick", 0, "LeftKick", 1, false, false},  // start: from step 0 wherever the counter stood
        {nullptr, 0, "LeftKick", 1, false, false},     // continue, pose not reached
        {"LeftKick", 1, "LeftKick", 2, false, false},
        {"LeftKick", 2, "LeftKick", 3, false, false},
        {"LeftKick", 3, "LeftKick", 4, false, false},
        {"LeftKick", 4, "LeftKick", 5, false, false},
        {"LeftKick", 5, "LeftKick", 6, false, false},
        {"LeftKick", 6, "LeftKick", 6, true, false},   // last step passed: back at the loop step
        {"Stop", 0, "Stop", 1, false, false},          // stop: "Stop" from step 0
        {"Stop", 1, "Stop", 1, true, false},           // "Stop" completed
        {nullptr, 0, "Stop", 1, false, true},          // stopped: success, "Stop" goes on
        {nullptr, 0, "Stop", 1, false, false},         // continue again
        {"Stop", 1, "Stop", 1, true, false},
        {"Stop", 1, "Stop", 1, true, true},            // stopped, and "Stop" completed once more
    };
    setCounter(4);
    EXPECT_EQ("", BasicKick::kickSide);
    for (size_t i = 0; i < sizeof cycles / sizeof cycles[0]; ++i)
    {
        SCOPED_TRACE(i + 1);
        hold(cycles[i]);
        BasicKick kick(w.world(), GetParam());
        EXPECT_EQ("LeftKick", BasicKick::kickSide);
        EXPECT_EQ(&BasicKick::configSkill, kick.getConfigSkill());
        EXPECT_EQ(cycles[i].skillFinished, kick.isCurrentSkillFinished());
        check(kick, BasicKick::configSkill, cycles[i], GetParam());
    }
}

TEST_P(ActionStateTest, StandUpContinuesAndEndsWithStop)
{
    // The shipped skill's last step is its loop step.
    unsigned int const last = static_cast<unsigned int>(steps("FrontStandUp").size()) - 1;
    std::vector<Cycle> cycles;
    for (unsigned int s = 1; s <= last; ++s)
        cycles.push_back({"FrontStandUp", s, "FrontStandUp", s + 1, false, false});
    cycles.back() = {"FrontStandUp", last, "FrontStandUp", last, true, false};
    cycles.push_back({"Stop", 0, "Stop", 1, false, false});
    cycles.push_back({nullptr, 0, "Stop", 1, false, false});
    cycles.push_back({"Stop", 1, "Stop", 1, true, false});
    cycles.push_back({nullptr, 0, "Stop", 1, false, true});

    w.holdPose("FrontStandUp", 0);
    BasicStandUp start(w.world(), true, GetParam());
    check(start, BasicStandUp::configSkill, {"", 0, "FrontStandUp", 1, false, false}, GetParam());
    for (size_t i = 0; i < cycles.size(); ++i)
    {
        SCOPED_TRACE(i + 1);
        hold(cycles[i]);
        BasicStandUp standUp(w.world(), false, GetParam());
        EXPECT_TRUE(standUp.isCurrentSkillFinished());
        check(standUp, BasicStandUp::configSkill, cycles[i], GetParam());
    }
}

TEST_F(ActionTest, StandUpStartPicksItsSideByTheLeftFootContact)
{
    const struct
    {
        char const* y;
        char const* skill;
    } cases[] = {{"0.2", "FrontStandUp"}, {"-0.2", "BackStandUp"}, {"0", "FrontStandUp"}};
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.y);
        // Another skill left the counter elsewhere and the player in the middle of a "Stop".
        BasicStandUp::configSkill.setCurrentSkillName("Stop");
        BasicStandUp::configSkill.setFinishedSkill(true);
        setCounter(5);
        w.holdPose(c.skill, 0);
        w.perceive(std::string("(FRP (n lf) (c 0 ") + c.y + " -0.02) (f 0 0 20))");
        BasicStandUp standUp(w.world(), true, false);
        check(standUp, BasicStandUp::configSkill, {"", 0, c.skill, 1, false, false}, false);
    }
}

TEST_F(ActionTest, ContinuingStandUpLogsItsEnding)
{
    const struct
    {
        char const* cur;
        bool finished;
        std::vector<std::string> lines;
        char const* absent;
    } cases[] = {
        {"FrontStandUp", false, {}, "LeftTurn Angle Else"},
        {"BackStandUp", true, {"LeftTurn Angle Else : ", "LeftTurn Angle Else if 2 : "}, "if 1"},
        {"Stop", true, {"LeftTurn Angle Else : ", "LeftTurn Angle Else if 1 : "}, "if 2"},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(std::string(c.cur) + (c.finished ? " finished" : ""));
        BasicStandUp::configSkill.setCurrentSkillName(c.cur);
        BasicStandUp::configSkill.setFinishedSkill(c.finished);
        setCounter(0);
        w.holdAway();
        std::ostringstream text;
        {
            worldtest::StreamsAside aside({"Main"});
            Debugger::logStreams()->getStreams()["Main"] = new LogStream(&text, nullptr);
            BasicStandUp standUp(w.world(), false, true);
        }
        EXPECT_TRUE(actiontest::linesInOrder(text.str(), c.lines)) << text.str();
        EXPECT_EQ(std::string::npos, text.str().find(c.absent)) << text.str();
    }
}

TEST_F(ActionTest, StyleAlwaysCountsAsFinished)
{
    // The opening motion plays from the counter as it finds it.
    const Cycle cycles[] = {
        {"Style", 0, "Style", 1, false, true},
        {nullptr, 0, "Style", 1, false, true},
        {"Style", 1, "Style", 2, false, true},
        {"Style", 2, "Style", 2, true, true},
        {"Style", 2, "Style", 2, true, true},
    };
    for (size_t i = 0; i < sizeof cycles / sizeof cycles[0]; ++i)
    {
        SCOPED_TRACE(i + 1);
        hold(cycles[i]);
        BasicStyle style(w.world(), false);
        EXPECT_TRUE(style.isCurrentSkillFinished());
        // The action holds its own copy of the replayed step.
        Command* step = steps("Style")[counter()];
        ASSERT_NE(nullptr, style.getCommand());
        EXPECT_NE(step, style.getCommand());
        EXPECT_EQ(step->toString(), style.getCommand()->toString());
        check(style, BasicStyle::configSkill, cycles[i], false, false);
    }
    w.holdAway();
    BasicStyle discarded(w.world(), true);
    EXPECT_EQ(nullptr, discarded.getCommand());
}

TEST_F(ActionTest, DiscardedKickThenKeptKickInOneCycle)
{
    w.holdPose("LeftKick", 0);
    BasicKick first(w.world(), true);
    EXPECT_EQ(nullptr, first.getCommand());
    EXPECT_EQ(1u, counter());
    // The second construction continues where the first left the statics.
    w.holdPose("LeftKick", 1);
    BasicKick second(w.world(), false);
    EXPECT_EQ("LeftKick", BasicKick::configSkill.getCurrentSkillName());
    EXPECT_EQ(2u, counter());
    ASSERT_NE(nullptr, second.getCommand());
    delete second.getCommand();
}

// The side step's two lines on standard output, and the skill it requested.
struct SideStep
{
    std::string out;
    std::string skill;
};

class SideWalkTest : public testing::Test
{
protected:
    SideStep step(float robotY, float targetY)
    {
        math::Vector3<float> at = w.world().getSelf()->getPosition();
        at.y = robotY;
        w.world().getSelf()->setPosition(at);
        testing::internal::CaptureStdout();
        BasicSideWalk walk(w.world(), targetY, true);
        SideStep result{testing::internal::GetCapturedStdout(), BasicSideWalk::configSkill.getCurrentSkillName()};
        EXPECT_FALSE(walk.isFinished());
        EXPECT_EQ(0.0f, walk.getSuccessRate());
        EXPECT_EQ(BasicSideWalk::configSkill.isFinished(), walk.isCurrentSkillFinished());
        EXPECT_NE(nullptr, walk.getCommand()) << "the side step keeps its command";
        EXPECT_EQ(BasicSideWalk::sideWalkSide, result.skill);
        delete walk.getCommand();
        return result;
    }

    ActionWorld w;
};

TEST_F(SideWalkTest, FirstStepChoosesTheSideWhateverThePlayerSays)
{
    const struct
    {
        float robotY;
        float targetY;
        bool playerFinished;
        char const* skill;
        char const* out;
    } cases[] = {
        {1.0f, 0.0f, false, "RightSideWalk", " y 0\n getY 1\n"},
        {0.0f, 0.0f, false, "LeftSideWalk", " y 0\n getY 0\n"},
        {-1.25f, 0.5f, true, "LeftSideWalk", " y 0.5\n getY -1.25\n"},
        {2.5f, 1.7453291f, true, "RightSideWalk", " y 1.74533\n getY 2.5\n"},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.skill);
        actiontest::resetActionStatics();
        BasicSideWalk::configSkill.setFinishedSkill(c.playerFinished);
        w.holdAway();
        SideStep s = step(c.robotY, c.targetY);
        EXPECT_EQ(c.out, s.out);
        EXPECT_EQ(c.skill, s.skill);
        EXPECT_TRUE(BasicSideWalk::firstFinished);
    }
}

// The skills step to the robot's own left or right as its measured heading faces: field y grows to
// its left while it faces the +x half (the left team's way forward), to its right while it faces the -x
// half (the right team's way forward, or a robot turned round by a fall or a drifting row of steps).
TEST(SideWalk, StepsTowardsTheTargetAsTheRobotFacesIt)
{
    enum Where { TO_ITS_LEFT, TO_ITS_RIGHT, LEVEL };
    float const nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        int side;
        float heading;
        float robotY;
        float targetY;
        Where target;
    } cases[] = {
        {1, 0.0f, 0.0f, 2.0f, TO_ITS_LEFT},      {1, 0.0f, 1.0f, -3.0f, TO_ITS_RIGHT},
        {1, -60.0f, 1.0f, -3.0f, TO_ITS_RIGHT},  {1, 85.0f, 0.0f, 2.0f, TO_ITS_LEFT},
        {1, 0.0f, -1.0f, -1.0f, LEVEL},          {0, 0.0f, -2.0f, 0.0f, TO_ITS_LEFT},
        {2, 180.0f, 0.0f, -2.0f, TO_ITS_LEFT},   {2, -170.0f, -1.0f, 3.0f, TO_ITS_RIGHT},
        {2, 179.0f, 1.0f, 0.0f, TO_ITS_LEFT},    {2, -180.0f, -1.0f, -1.0f, LEVEL},
        // Turned round: the keeper after a dive, or a defender whose steps drifted.
        {1, 120.0f, 2.0f, 0.0f, TO_ITS_LEFT},    {1, -150.0f, -2.0f, 0.0f, TO_ITS_RIGHT},
        {1, 180.0f, 0.5f, 0.5f, LEVEL},          {2, 10.0f, 0.0f, -2.0f, TO_ITS_RIGHT},
        // A heading that is no number counts as facing +x.
        {1, nan, 1.0f, -3.0f, TO_ITS_RIGHT},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "side " << c.side << ", heading " << c.heading << ", robot at y "
                                        << c.robotY << ", target y " << c.targetY);
        actiontest::resetActionStatics();
        ActionWorld w;
        if (c.side == 1)
            w.world().update("(GS (team left))");
        else if (c.side == 2)
            w.world().update("(GS (team right))");
        ASSERT_EQ(c.side, w.world().getSide());
        w.holdAway();
        w.world().getSelf()->setPosition(math::Vector3<float>(c.side == 2 ? 9.0f : -9.0f, c.robotY, 0.0f));
        w.world().getSelf()->setBodyDirection(c.heading);
        testing::internal::CaptureStdout();
        BasicSideWalk walk(w.world(), c.targetY, false);
        testing::internal::GetCapturedStdout();
        std::unique_ptr<Command> command(walk.getCommand());
        std::string const skill = c.target == TO_ITS_RIGHT ? "RightSideWalk" : "LeftSideWalk";
        EXPECT_EQ(skill, BasicSideWalk::sideWalkSide);
        EXPECT_EQ(skill, BasicSideWalk::configSkill.getCurrentSkillName());
        EXPECT_NE(nullptr, command);
    }
}

TEST_F(SideWalkTest, SideChangesOnlyAfterTheSkillCompletes)
{
    w.holdAway();
    EXPECT_EQ("LeftSideWalk", step(0.0f, 1.0f).skill);
    // The target crosses the robot while the skill plays: the side stays.
    EXPECT_EQ("LeftSideWalk", step(0.0f, -1.0f).skill);
    // The skill plays from the counter as it finds it; its last step completes it.
    std::vector<Command*> const& left = steps("LeftSideWalk");
    unsigned int const last = static_cast<unsigned int>(left.size() - 1);
    unsigned int const loop = left.back()->getLoopStepNumber();
    ASSERT_LT(loop + 1, steps("RightSideWalk").size());
    setCounter(last);
    w.holdPose("LeftSideWalk", last);
    EXPECT_EQ("LeftSideWalk", step(0.0f, -1.0f).skill);
    EXPECT_TRUE(BasicSideWalk::configSkill.isFinished());
    EXPECT_EQ(loop, counter());
    // Re-chosen in the next cycle; the new side starts at the counter the old one left.
    w.holdPose("RightSideWalk", loop);
    EXPECT_EQ("RightSideWalk", step(0.0f, -1.0f).skill);
    EXPECT_EQ(loop + 1, counter());
}

} // namespace
