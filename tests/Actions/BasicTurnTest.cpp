/*
 * Drives the turn actions one game cycle at a time and checks which skill they request, how far
 * the turn has been counted and when it ends. Constructing a TurnAngle does the work of a cycle,
 * so the tests set up the statics and the held pose first, construct the turn, then read the
 * results. Progress lives in the statics of BasicTurn (configSkill, doAngle, turnAngle), not in
 * the turn object, which is why a turn can go on through a series of short-lived objects. Tables
 * of cases cover the first step, the following steps, whole turns and the debug output.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Actions/ActionFixture.h"
#include "Actions/BasicTurn.h"
#include "Skills/ConfigSkill.h"
#include "Utilities/Debugger.h"
#include "World/WorldTestSupport.h"

namespace
{

using actiontest::ActionWorld;
using actiontest::linesInOrder;

ConfigSkill& player()
{
    return BasicTurn::configSkill;
}

class TurnTest : public testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so this world is fresh each time, while the
    // BasicTurn statics outlive it.
    ActionWorld w;
};

TEST_F(TurnTest, FirstStepSizeFollowsTheRequestedAngle)
{
    // The expected skill is the largest step that does not exceed the size of the request: 39.99
    // gives 30, not 40. Requests under 10 fall to the 5 degree step, and zero counts as a right
    // turn.
    const struct
    {
        float angle;
        char const* skill;
        float turnAngle;
    } cases[] = {
        {45.0f, "TurnRight40", 40.0f}, {40.0f, "TurnRight40", 40.0f}, {39.99f, "TurnRight30", 30.0f},
        {30.0f, "TurnRight30", 30.0f}, {25.0f, "TurnRight25", 25.0f}, {24.99f, "TurnRight15", 15.0f},
        {15.0f, "TurnRight15", 15.0f}, {10.0f, "TurnRight10", 10.0f}, {9.99f, "TurnRight5", 5.0f},
        {3.0f, "TurnRight5", 5.0f},    {0.0f, "TurnRight5", 5.0f},    {-3.0f, "TurnLeft5", 5.0f},
        {-10.0f, "TurnLeft10", 10.0f}, {-27.5f, "TurnLeft25", 25.0f}, {-100.0f, "TurnLeft40", 40.0f},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.angle);
        // Without the reset, doAngle and the current skill left by the previous case would make
        // this turn a continuation instead of a first step.
        actiontest::resetActionStatics();
        // A nonzero counter, so that the 0 expected below has to come from the turn itself.
        player().setCurrentConfigStepNumber(6);
        w.holdAway();
        TurnAngle turn(c.angle, w.world(), 0.0f, false);
        EXPECT_EQ(c.skill, player().getCurrentSkillName());
        EXPECT_EQ(0u, player().getCurrentConfigStepNumber()) << "a new turn starts its step skill from step 0";
        EXPECT_EQ(c.turnAngle, BasicTurn::turnAngle);
        // turnAngle holds the size of the step without a sign, while doAngle carries the direction
        // of the request.
        EXPECT_EQ(c.angle < 0 ? -c.turnAngle : c.turnAngle, BasicTurn::doAngle);
        EXPECT_FALSE(turn.isFinished());
        // With the last constructor argument false the turn hands out a command, which the test
        // deletes.
        ASSERT_NE(nullptr, turn.getCommand());
        delete turn.getCommand();
    }
}

// The choice depends on what is left, angle minus doAngle. For -100 with -80 counted, 20 remain,
// so TurnLeft15 follows and doAngle becomes -95. For 37 with 35 counted, 2 remain, so "Stop"
// follows and doAngle stays.
TEST_F(TurnTest, NextStepAfterACompletedStep)
{
    // The player has just completed cur; doAngle is what the turn has counted so far.
    const struct
    {
        char const* cur;
        float angle;
        float doAngle;
        char const* skill;
        float doAngleAfter;
        unsigned int counter;
    } cases[] = {
        {"TurnRight5", 5.1f, 0.0f, "Stop", 0.0f, 0},                  // within reach, 5.1 included
        {"TurnRight5", 5.2f, 0.0f, "TurnRight5", 5.0f, 1},            // the same skill goes on at its loop step
        {"TurnLeft40", -100.0f, -40.0f, "TurnLeft40", -80.0f, 1},
        {"TurnLeft40", -100.0f, -80.0f, "TurnLeft15", -95.0f, 0},     // another skill from step 0
        {"TurnRight30", 37.0f, 30.0f, "TurnRight5", 35.0f, 0},
        {"TurnRight5", 37.0f, 35.0f, "Stop", 35.0f, 0},
        {"TurnLeft10", -3.0f, -10.0f, "TurnLeft5", -15.0f, 0},        // the sign of the request, not of the rest
        {"TurnLeft40", -50.0f, 0.0f, "TurnLeft40", -40.0f, 1},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(std::string(c.cur) + " " + std::to_string(c.angle) + " " + std::to_string(c.doAngle));
        actiontest::resetActionStatics();
        w.holdAway();
        // Play cur once so the player knows its steps, then mark it completed.
        player().setCurrentConfigStepNumber(0);
        // Only the effect on the player's current skill is wanted here, so the command is deleted
        // at once.
        delete new Command(player().getConfigCommandSkill(c.cur, &w.world()));
        player().setFinishedSkill(true);
        // 7 is neither of the expected counters, so a 0 or 1 afterwards shows that the turn set
        // it.
        player().setCurrentConfigStepNumber(7);
        BasicTurn::doAngle = c.doAngle;

        TurnAngle turn(c.angle, w.world(), 0.0f, true);
        // A discarded turn gives no command, yet the checks below show that it still chooses the
        // skill and counts the angle.
        EXPECT_EQ(nullptr, turn.getCommand());
        EXPECT_EQ(c.skill, player().getCurrentSkillName());
        EXPECT_EQ(c.doAngleAfter, BasicTurn::doAngle);
        EXPECT_EQ(c.counter, player().getCurrentConfigStepNumber());
        EXPECT_EQ(0.0f, turn.getSuccessRate());
    }
}

// One cycle of a whole turn: the pose held (a skill's step; null: no pose), the counter set
// before (-1: as it stands), the angle requested, and what the statics and the turn show after.
struct TurnCycle
{
    char const* pose;
    unsigned int step;
    // Signed, unlike the other counters, so that -1 can mean "leave it".
    int setCounter;
    float angle;
    char const* name;
    unsigned int counter;
    float doAngle;
    bool skillFinished;
    bool finished;
};

// Builds a new TurnAngle for each cycle and copies it into one kept object, so the checks on kept
// also cover assignment. The statics are not reset between cycles, so every row starts from what
// the row before left behind.
void playTurn(ActionWorld& w, TurnCycle const* cycles, size_t count, bool discard)
{
    TurnAngle kept;
    EXPECT_EQ(nullptr, kept.getCommand());
    EXPECT_FALSE(kept.isFinished());
    for (size_t i = 0; i < count; ++i)
    {
        TurnCycle const& c = cycles[i];
        SCOPED_TRACE(i + 1);
        if (c.setCounter >= 0)
            player().setCurrentConfigStepNumber(static_cast<unsigned int>(c.setCounter));
        if (c.pose == nullptr)
            w.holdAway();
        else
            w.holdPose(c.pose, c.step);
        TurnAngle turn(c.angle, w.world(), 0.0f, discard);
        kept = turn;
        EXPECT_EQ(c.name, player().getCurrentSkillName());
        EXPECT_EQ(c.counter, player().getCurrentConfigStepNumber());
        EXPECT_EQ(c.doAngle, BasicTurn::doAngle);
        EXPECT_EQ(c.skillFinished, player().isFinished());
        EXPECT_EQ(c.skillFinished, kept.isCurrentSkillFinished());
        EXPECT_EQ(c.finished, kept.isFinished());
        EXPECT_EQ(c.finished ? 100.0f : 0.0f, kept.getSuccessRate());
        EXPECT_EQ(discard, kept.getCommand() == nullptr);
        // Frees this cycle's command before kept is overwritten in the next one; for a discarded
        // turn this deletes null, which does nothing.
        delete kept.getCommand();
    }
}

// The parameter is the discard flag: both runs must go through the same skills, counters and
// angles, and differ only in whether a command exists.
class TurnScenarioTest : public TurnTest, public testing::WithParamInterface<bool>
{
};

INSTANTIATE_TEST_SUITE_P(Discard, TurnScenarioTest, testing::Bool(),
                         [](testing::TestParamInfo<bool> const& info) { return info.param ? "Discarded" : "Kept"; });

// The index of a shipped skill's last step.
unsigned int lastStep(std::string const& skill)
{
    // Needs a skill with at least one step, as the unsigned subtraction would wrap round for an
    // empty one.
    return static_cast<unsigned int>(actiontest::steps(skill).size() - 1);
}

TEST_P(TurnScenarioTest, LeftHundredInFourSkills)
{
    const unsigned int l40 = lastStep("TurnLeft40"), l15 = lastStep("TurnLeft15");
    const int c40 = static_cast<int>(l40), c15 = static_cast<int>(l15);
    // The count runs -40, -80, -95; the remaining 5 is within 5.1, so "Stop" ends the turn. The
    // turn reports finished only in the cycle after "Stop" has completed, and for that one cycle.
    const TurnCycle cycles[] = {
        {"TurnLeft40", 0, 5, -100.0f, "TurnLeft40", 1, -40.0f, false, false},  // start from step 0
        {"TurnLeft40", l40, c40, 50.0f, "TurnLeft40", 1, -40.0f, true, false}, // a new angle has no effect mid-skill
        {"TurnLeft40", 1, 4, -100.0f, "TurnLeft40", 2, -80.0f, false, false},  // same skill again from its loop step
        {"TurnLeft40", l40, c40, -100.0f, "TurnLeft40", 1, -80.0f, true, false},
        {"TurnLeft15", 0, 3, -100.0f, "TurnLeft15", 1, -95.0f, false, false},  // another skill from step 0
        {"TurnLeft15", l15, c15, -100.0f, "TurnLeft15", 1, -95.0f, true, false},
        {nullptr, 0, 1, -100.0f, "Stop", 0, -95.0f, false, false},             // within 5.1: "Stop" from step 0
        {"Stop", 0, -1, -100.0f, "Stop", 1, -95.0f, false, false},
        {"Stop", 1, -1, -100.0f, "Stop", 1, -95.0f, true, false},
        {nullptr, 0, -1, -100.0f, "Stop", 1, -95.0f, false, true},             // done
        {nullptr, 0, -1, -100.0f, "Stop", 1, -95.0f, false, false},
    };
    playTurn(w, cycles, sizeof cycles / sizeof cycles[0], GetParam());
}

TEST_P(TurnScenarioTest, ZeroTurnsOneSmallStep)
{
    const unsigned int l5 = lastStep("TurnRight5");
    // Zero still plays one right step. That leaves -5, whose size is within 5.1, so "Stop" follows
    // instead of a step back.
    const TurnCycle cycles[] = {
        {"TurnRight5", 0, -1, 0.0f, "TurnRight5", 1, 5.0f, false, false},
        {"TurnRight5", l5, static_cast<int>(l5), 0.0f, "TurnRight5", 1, 5.0f, true, false},
        {"Stop", 0, 1, 0.0f, "Stop", 1, 5.0f, false, false},
        {"Stop", 1, -1, 0.0f, "Stop", 1, 5.0f, true, false},
        {"Stop", 1, -1, 0.0f, "Stop", 1, 5.0f, true, true},
    };
    playTurn(w, cycles, sizeof cycles / sizeof cycles[0], GetParam());
}

TEST_F(TurnTest, DebugLinesTellTheBranchTaken)
{
    // Every case requests -100 and differs only in the state before it: no skill yet, a skill
    // under way, a completed skill with 60 left, one with 4.5 left, and a completed "Stop".
    const struct
    {
        char const* cur;
        bool finished;
        float doAngle;
        std::vector<std::string> lines;
    } cases[] = {
        {"@", false, 0.0f,
         {"LeftTurnAngle : ",
          " angle : -100 doAngle : 0 turnAngle : 0 finished : 0 config Skill name : @",
          "LeftTurnAngle if 2 : ", "LeftTurnAngle Name  : TurnLeft40", "TurnAngle Name 2  : TurnLeft40 doAngle  : -40"}},
        {"TurnLeft40", false, -40.0f,
         {"LeftTurnAngle if 3 : TurnLeft40", "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM ",
          "TurnAngle Name 2  : TurnLeft40 doAngle  : -40"}},
        {"TurnLeft40", true, -40.0f,
         {"LeftTurnAngle if 1 : ", "LEVEL 2 :  : :  angle : -100 doAngle : -40 turnAngle : 40 finished : 1",
          "LLLLLLLLLLLLLLLLLLLLLLLLL", "TurnAngle Name 2  : TurnLeft40 doAngle  : -80"}},
        {"TurnLeft5", true, -95.5f,
         {"LeftTurnAngle if 1 : ", "LeftTurn Angle Else : ", "LeftTurn Angle Else if 2 : ",
          "TurnAngle Name 2  : Stop doAngle  : -95.5"}},
        {"Stop", true, -95.5f,
         {"LeftTurn Angle Else : ", "LeftTurn Angle Else if 1 : ", "TurnAngle Name 2  : Stop doAngle  : -95.5"}},
    };
    for (auto const& c : cases)
    {
        SCOPED_TRACE(c.lines.back());
        actiontest::resetActionStatics();
        w.holdAway();
        // "@" is the name shown before any skill has been requested, so that case must play
        // nothing first.
        if (std::string(c.cur) != "@")
            delete new Command(player().getConfigCommandSkill(c.cur, &w.world()));
        player().setFinishedSkill(c.finished);
        player().setCurrentConfigStepNumber(0);
        BasicTurn::doAngle = c.doAngle;
        // The logged state includes turnAngle as it was before the turn, so it is set to match the
        // expected lines: 0 for "@", 40 for the completed TurnLeft40.
        BasicTurn::turnAngle = c.cur == std::string("@") ? 0.0f : 40.0f;

        std::ostringstream text;
        {
            // The inner block ends the turn and the redirection before the text is read; text is
            // declared outside because the log stream keeps a pointer to it.
            worldtest::StreamsAside aside({"Main"});
            Debugger::logStreams()->getStreams()["Main"] = new LogStream(&text, nullptr);
            TurnAngle turn(-100.0f, w.world(), 0.0f, true);
        }
        EXPECT_TRUE(linesInOrder(text.str(), c.lines)) << text.str();
    }
}

// TurnToAngle reports itself finished at once and gives no command even though discard is false,
// so its success rate stays 0 where a finished TurnAngle gives 100.
TEST_F(TurnTest, BaseAndTurnToAngleAnswerFinished)
{
    w.holdAway();
    player().setFinishedSkill(true);
    TurnToAngle turn(30.0f, w.world(), 1.0f, false);
    EXPECT_TRUE(turn.isFinished());
    EXPECT_TRUE(turn.isCurrentSkillFinished());
    EXPECT_EQ(nullptr, turn.getCommand());
    EXPECT_EQ(0.0f, turn.getSuccessRate());
    EXPECT_EQ(&BasicTurn::configSkill, turn.getConfigSkill());
    EXPECT_EQ("@", player().getCurrentSkillName()) << "it requests nothing";
    // Set through the object but read back from the static, which all turns share.
    turn.setDoAngle(12.5f);
    EXPECT_EQ(12.5f, BasicTurn::doAngle);
    EXPECT_EQ(0.0f, turn.getDeltaAngle());
    EXPECT_FALSE(turn.isOneTurnPossible());
}

} // namespace
