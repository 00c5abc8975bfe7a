/*
 * Checks how a ConfigSkill plays a skill of the database, one request at a time. A request
 * compares the measured body with the current step, moves the step counter on when the pose is
 * reached, and returns the database's own step command, worked out for that body. The tests set
 * the body through Self and then look at the returned pointer, the counter and the finished flag.
 * The counter is shared by the players and the step commands by the tests of one process, so the
 * fixture sets the counter to 0 each time, and the skill database has to be prepared before its
 * first use.
 */
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Commands/Command.h"
#include "Skills/ConfigReader.h"
#include "Skills/ConfigSkill.h"
#include "SkillFixture.h"
#include "Utilities/Debugger.h"
#include "World/Body.h"
#include "World/Self.h"
#include "World/WorldModel.h"

namespace
{

// The fatal checks print on standard output; the death tests read it on standard error.
#define EXPECT_FATAL(statement, regex) EXPECT_DEATH({ dup2(2, 1); statement; }, regex)

// Puts a stream of its own under "Main" while it lives.
class MainCapture
{
public:
    MainCapture() : stream(&text, nullptr)
    {
        auto& streams = Debugger::logStreams()->getStreams();
        auto it = streams.find("Main");
        if (it != streams.end())
        {
            // The stream found is kept and not freed, so the destructor can put it back.
            previous = it->second;
            it->second = &stream;
        }
        else
            streams["Main"] = &stream;
    }
    // Runs before the members are destroyed, so the map no longer points to stream when it goes.
    // Without an earlier stream the entry is erased.
    ~MainCapture()
    {
        auto& streams = Debugger::logStreams()->getStreams();
        if (previous != nullptr)
            streams["Main"] = previous;
        else
            streams.erase("Main");
    }
    std::string str() const { return text.str(); }

private:
    std::ostringstream text;
    LogStream stream;
    LogStream* previous = nullptr;
};

// Counts hits that do not overlap, as the search goes on behind each one: "aa" is found twice in
// "aaaa". part must not be empty, or the search would stay at the same place for ever.
int occurrences(std::string const& text, std::string const& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

class ConfigSkillTest : public testing::Test
{
protected:
    // The check stands here and not in the constructor because ASSERT_TRUE returns from its
    // function, which a constructor does not allow. When it fails, googletest skips the test body.
    void SetUp() override
    {
        ASSERT_TRUE(skilltest::ensureSkillDatabase()) << "the skill database was made before ensureSkillDatabase()";
    }

    ConfigSkillTest() : self(zero, zero, zero, 0, 0), last(&rest)
    {
        self.setLastCommand(&last);
        // The counter outlives the player, so a test would otherwise begin at the step where the
        // one before it stopped.
        player.setCurrentConfigStepNumber(0);
    }

    // The vector is a copy, but its pointers are the database's own steps. That is why the tests
    // can compare addresses, and why a change made to a step stays in place for later tests.
    static std::vector<Command*> steps(std::string const& name)
    {
        return ConfigReader::instance()->getConfigSkillCommandDataBase().at(name);
    }
    Body& body() { return *self.getBody(); }

    math::Vector3<float> zero{0, 0, 0};
    Self self;
    Body rest;
    Command last;
    ConfigSkill player;
};

// The step counter is not looked at, since it is shared and a new player does not start it afresh.
TEST_F(ConfigSkillTest, NewPlayerIsIdle)
{
    ConfigSkill fresh;
    EXPECT_EQ("@", fresh.getCurrentSkillName());
    EXPECT_FALSE(fresh.isFinished());
    EXPECT_EQ(0u, fresh.getConfigCommandSkillSize());
    EXPECT_EQ(0.0f, fresh.getTurnValue());
    EXPECT_EQ(0u, fresh.getConfigLoopStepNumber());
}

TEST_F(ConfigSkillTest, LoopReturnsToTheLoopStep)
{
    std::vector<Command*> loop = steps("RpLoop");
    // The resting body matches the steps of RpLoop, so each request passes one: from 0 to 1, from
    // 1 to 2, then from the last step back to loop step 1. Only the requests that pass the last
    // step report the skill as finished, and step 0 is not played again.
    const unsigned int returned[] = {1, 2, 1, 2, 1};
    const bool finished[] = {false, false, true, false, true};
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i + 1);
        Command* c = player.getConfigCommandSkill("RpLoop", &self);
        EXPECT_EQ(loop[returned[i]], c);
        EXPECT_EQ(returned[i], player.getCurrentConfigStepNumber());
        EXPECT_EQ(finished[i], player.isFinished());
    }
    EXPECT_EQ("RpLoop", player.getCurrentSkillName());
    EXPECT_EQ(3u, player.getConfigCommandSkillSize());
    EXPECT_EQ(1u, player.getConfigLoopStepNumber());
}

TEST_F(ConfigSkillTest, UnreachedStepIsReturnedAgain)
{
    // 5 degrees is far outside the tolerance of step 0, so the counter stays and the same command
    // comes back. Half the distance would be 2.5, so the command checked at the end is set by the
    // speed limit and not by the distance.
    body().getLeftArm().getHingeJoint(2).setJointAlphaValue(5.0f);
    Command* first = player.getConfigCommandSkill("RpLoop", &self);
    Command* second = player.getConfigCommandSkill("RpLoop", &self);
    EXPECT_EQ(steps("RpLoop")[0], first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(0u, player.getCurrentConfigStepNumber());
    EXPECT_FALSE(player.isFinished());
    // driven back at full speed: -1 degree per cycle
    EXPECT_FLOAT_EQ(-1.0f / 1.1459156f, second->getLeftArmCommand()->getHingeJointCommand(2)->getJointCommandAlphaValue());
}

// The single step is both the last one and its own loop step, so passing it finishes the skill and
// leads back to counter 0.
TEST_F(ConfigSkillTest, OneStepSkillFinishesOnEveryReachedRequest)
{
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(steps("RpOne")[0], player.getConfigCommandSkill("RpOne", &self));
        EXPECT_TRUE(player.isFinished());
        EXPECT_EQ(0u, player.getCurrentConfigStepNumber());
    }
}

TEST_F(ConfigSkillTest, PoseToleranceAndAnkleRule)
{
    struct Case
    {
        const char* skill;
        bool leg;
        unsigned int joint;
        float offset;
        bool reached;
    };
    // Without a precision flag an arm joint has to be less than 0.1 off, so 0.09 passes and 0.1
    // does not. Leg joints 4 and 5 may be up to just under 0.5 off, while leg joint 3 already
    // fails at 0.3. A precision replaces both limits: in RpPrecise2 an offset of 1.9 passes with
    // either sign and 2.0 fails, even at joint 4.
    const Case cases[] = {
        {"RpTolerance", false, 0, 0.1f, false}, {"RpTolerance", false, 3, 0.09f, true},
        {"RpTolerance", true, 4, 0.3f, true},   {"RpTolerance", true, 5, 0.49f, true},
        {"RpTolerance", true, 5, 0.5f, false},  {"RpTolerance", true, 3, 0.3f, false},
        {"RpPrecise2", false, 1, 1.9f, true},   {"RpPrecise2", true, 4, 2.0f, false},
        {"RpPrecise2", true, 0, -1.9f, true},
    };
    for (Case const& k : cases)
    {
        SCOPED_TRACE(std::string(k.skill) + (k.leg ? " leg " : " arm ") + std::to_string(k.joint) + " " +
                     std::to_string(k.offset));
        // A fresh body for each case, so that a single joint is off its target.
        Body measured;
        if (k.leg)
            measured.getLeftLeg().getHingeJoint(k.joint).setJointAlphaValue(k.offset);
        else
            measured.getRightArm().getHingeJoint(k.joint).setJointAlphaValue(k.offset);
        body() = measured;
        player.setCurrentConfigStepNumber(0);
        player.getConfigCommandSkill(k.skill, &self);
        EXPECT_EQ(k.reached, player.isFinished());
    }
}

TEST_F(ConfigSkillTest, PlayersShareTheStepCounter)
{
    ConfigSkill other;
    std::vector<Command*> shared = steps("RpShared");
    EXPECT_EQ(shared[1], player.getConfigCommandSkill("RpShared", &self));
    // The second player has not played steps 0 and 1 itself, yet it goes on from the counter the
    // first one left at 1 and moves it to 2 for both.
    EXPECT_EQ(shared[2], other.getConfigCommandSkill("RpShared", &self));
    EXPECT_EQ(2u, player.getCurrentConfigStepNumber());
    EXPECT_EQ(shared[3], player.getConfigCommandSkill("RpShared", &self));
    EXPECT_EQ("RpShared", other.getCurrentSkillName());
}

// A counter at or past the step count restarts the skill; one below it is the last step, whose
// passing finishes the skill at its loop step.
TEST_F(ConfigSkillTest, CounterPastTheSkillRestartsIt)
{
    // With 3 steps the last valid counter is 2, so 3 is the first one past the end and 7 lies well
    // beyond it.
    for (unsigned int counter : {7u, 3u})
    {
        SCOPED_TRACE(counter);
        MainCapture main;
        player.setCurrentConfigStepNumber(counter);
        // The restart goes to step 0, which the resting body passes in the same request, so step 1
        // is what comes back.
        EXPECT_EQ(steps("RpLoop")[1], player.getConfigCommandSkill("RpLoop", &self));
        EXPECT_EQ(1u, player.getCurrentConfigStepNumber());
        EXPECT_FALSE(player.isFinished());
        EXPECT_NE(std::string::npos, main.str().find("step counter " + std::to_string(counter) +
                                                     " past the 3 steps of RpLoop, restarting at step 0"));
    }
    player.setCurrentConfigStepNumber(2);
    EXPECT_EQ(steps("RpLoop")[1], player.getConfigCommandSkill("RpLoop", &self));
    EXPECT_TRUE(player.isFinished());
    // the loop step comes from the first step, whatever the counter
    player.setCurrentConfigStepNumber(99);
    EXPECT_EQ(1u, player.getConfigLoopStepNumber());
}

// The step reached hands over to the next one, which computes from the measured body: a foot joint
// 0.4 off passes the test of step 0 and drives step 1 back by half the difference.
TEST_F(ConfigSkillTest, AdvancingRequestComputesFromTheNewStepsBody)
{
    std::vector<Command*> loop = steps("RpLoop");
    // Gives step 1 a blank body first, so the 0.4 and 0.05 found in it below can only come from
    // this request and not from an earlier test.
    loop[1]->setCurrentBody(Body());
    body().getLeftLeg().getHingeJoint(4).setJointAlphaValue(0.4f);
    // 0.05 is below the 0.1 allowed for an arm joint, so it does not hold step 0 back, but it
    // still has to show up in the body of step 1.
    body().getRightArm().getHingeJoint(1).setJointAlphaValue(0.05f);
    Command* c = player.getConfigCommandSkill("RpLoop", &self);
    ASSERT_EQ(loop[1], c);
    HingeJointCommand* foot = c->getLeftLegCommand()->getHingeJointCommand(4);
    EXPECT_EQ(0.4f, foot->getJointCurrentAlphaValue());
    // The target is 0, so the command is half of -0.4 divided by 1.1459156, about -0.175.
    EXPECT_FLOAT_EQ(-0.4f / 1.1459156f * 0.5f, foot->getJointCommandAlphaValue());
    EXPECT_EQ(0.05f, c->getRightArmCommand()->getHingeJointCommand(1)->getJointCurrentAlphaValue());
}

// " NamE: " marks a reached step only when the step has no precision flag.
TEST_F(ConfigSkillTest, NameLineOnlyForStepsWithoutAPrecisionFlag)
{
    MainCapture main;
    player.getConfigCommandSkill("RpPrecise2", &self);
    // The step was reached, so the missing line is due to the precision flag and not to the pose.
    EXPECT_TRUE(player.isFinished());
    EXPECT_EQ(std::string::npos, main.str().find(" NamE: "));
    player.getConfigCommandSkill("RpOne", &self);
    EXPECT_TRUE(player.isFinished());
    EXPECT_EQ(1, occurrences(main.str(), " NamE: RpOne\n"));
}

TEST_F(ConfigSkillTest, DebugLines)
{
    MainCapture main;
    player.getConfigCommandSkill("RpLoop", &self);
    EXPECT_NE(std::string::npos, main.str().find("mCurrentSkillName : RpLoop\n"));
    EXPECT_NE(std::string::npos, main.str().find(" size : 3\n"));
    EXPECT_NE(std::string::npos, main.str().find(" NamE: RpLoop\n"));
    // The counter is written after the step has moved on: it shows 1, not the 0 at which the
    // request began.
    EXPECT_NE(std::string::npos, main.str().find("mCurrentConfigStepNumber : 1\n"));
}

TEST_F(ConfigSkillTest, TurnValueRewritesTheHipsAtCounters3To5)
{
    std::vector<Command*> turn = steps("RpTurn");
    for (unsigned int counter = 2; counter <= 6; ++counter)
    {
        SCOPED_TRACE(counter);
        // At counters 3 to 5 the request writes -20 into both hips before it tests the pose. The
        // body stands at 0, so the step is not reached and the counter stays. Steps 2 and 6 keep
        // their 0 and are passed.
        bool rewrite = counter >= 3 && counter <= 5;
        MainCapture main;
        player.setCurrentConfigStepNumber(counter);
        player.getConfigCommandSkill("RpTurn", &self, -30.0f);
        EXPECT_EQ(-30.0f, player.getTurnValue());
        for (bool left : {true, false})
        {
            HingeJointCommand* hip = (left ? turn[counter]->getLeftLegCommand() : turn[counter]->getRightLegCommand())
                                         ->getHingeJointCommand(0);
            EXPECT_EQ(rewrite ? -20.0f : 0.0f, hip->getJointTargetAlphaValue());
        }
        // RpTurn has 7 steps and loops to step 0, so passing step 6 leads to (6 + 1) % 7 = 0.
        unsigned int next = (counter + 1) % 7;
        EXPECT_EQ(rewrite ? counter : next, player.getCurrentConfigStepNumber());
        EXPECT_EQ(2, occurrences(main.str(), "NAME : RpTurn\n"));
        EXPECT_EQ(std::string::npos, main.str().find(" size : "));
        // a plain request of the step finds the rewritten targets
        player.setCurrentConfigStepNumber(counter);
        // The turn value was written into the database's own command, so a request without one
        // still meets hips at -20 and is held at that step.
        Command* c = player.getConfigCommandSkill("RpTurn", &self);
        EXPECT_EQ(rewrite ? turn[counter] : turn[next], c);
    }
}

TEST_F(ConfigSkillTest, RaiseAndFootRulesSetTheTargets)
{
    // These angles feed the foot rules, which work from the measured body: left joint 5 becomes
    // minus joint 1, so -5, and right joint 4 becomes minus the sum of joints 2 and 3, so -(-10 +
    // 40) = -30. A raise rule puts its value on joint 2 and the negative on joint 3.
    body().getLeftLeg().getHingeJoint(1).setJointAlphaValue(5.0f);
    body().getRightLeg().getHingeJoint(2).setJointAlphaValue(-10.0f);
    body().getRightLeg().getHingeJoint(3).setJointAlphaValue(40.0f);
    Command* c = player.getConfigCommandSkill("RpRules", &self);
    EXPECT_FALSE(player.isFinished());
    LegCommand* left = c->getLeftLegCommand();
    LegCommand* right = c->getRightLegCommand();
    EXPECT_EQ(20.0f, left->getHingeJointCommand(2)->getJointTargetAlphaValue());
    EXPECT_EQ(-20.0f, left->getHingeJointCommand(3)->getJointTargetAlphaValue());
    EXPECT_EQ(30.0f, right->getHingeJointCommand(2)->getJointTargetAlphaValue());
    EXPECT_EQ(-30.0f, right->getHingeJointCommand(3)->getJointTargetAlphaValue());
    EXPECT_FLOAT_EQ(-5.0f, left->getHingeJointCommand(5)->getJointTargetAlphaValue());
    EXPECT_FLOAT_EQ(-30.0f, right->getHingeJointCommand(4)->getJointTargetAlphaValue());

    // The joint velocities follow the rules' targets: each joint the rules moved is driven towards
    // its new target, as the control law gives it for that target.
    struct Moved
    {
        LegCommand* leg;
        unsigned int joint;
    };
    const Moved moved[] = {{left, 2}, {left, 3}, {right, 2}, {right, 3}, {left, 5}, {right, 4}};
    for (Moved const& m : moved)
    {
        SCOPED_TRACE(std::string(m.leg == left ? "left " : "right ") + std::to_string(m.joint));
        HingeJointCommand* joint = m.leg->getHingeJointCommand(m.joint);
        HingeJointCommand law;
        law = *joint;
        // Despite the argument 0 this works the command out from the target and the current angle
        // held in the copy. The expectations below want the same value in the step, and one that
        // is not 0.
        law.setJointCommandAlphaValue(0.0f);
        EXPECT_NE(0.0f, joint->getJointCommandAlphaValue());
        EXPECT_EQ(law.getJointCommandAlphaValue(), joint->getJointCommandAlphaValue());
        // Checks the direction without relying on the control law: a target above the current
        // angle needs a positive command.
        EXPECT_EQ(joint->getJointTargetAlphaValue() > joint->getJointCurrentAlphaValue(),
                  joint->getJointCommandAlphaValue() > 0);
    }

    // a later request tests the pose against those targets
    Body pose = c->toBody();
    // Worked out afresh from this body, right joint 4 would get -(30 - 30) = 0 and miss the pose's
    // -30. Finishing therefore shows that the pose is tested against the targets left by the
    // request before.
    body() = pose;
    player.getConfigCommandSkill("RpRules", &self);
    EXPECT_TRUE(player.isFinished());
}

TEST_F(ConfigSkillTest, WaitRuleOnlyWithTheWorldModel)
{
    WorldModel world;
    world.getSelf()->setLastCommand(&last);
    // The clock is shared by all commands, so it is stopped here for the wait to begin at this
    // test's own time.
    last.setTime(-1.0f);
    world.setTime(12.3f);
    Command* c = player.getConfigCommandSkill("RpWait", &world);
    EXPECT_EQ(steps("RpWait")[1], c);
    EXPECT_FALSE(c->isSendCommand());
    // The wait of step 1 began at 12.3 with the send flag off. At 13.3 a request given only Self
    // has no world time to measure with and leaves the flag as it was; the same request with the
    // world model finds the wait over and turns it on.
    world.setTime(13.3f);
    player.getConfigCommandSkill("RpWait", world.getSelf());
    EXPECT_FALSE(c->isSendCommand());
    player.getConfigCommandSkill("RpWait", &world);
    EXPECT_TRUE(c->isSendCommand());
    // Stops the shared clock again, so the wait of a later test does not start from 12.3.
    last.setTime(-1.0f);
}

// (A skill without steps does not load.)
TEST_F(ConfigSkillTest, UnknownSkillIsFatal)
{
    // Both forms of the request, without and with a turn value, look the name up and stop the
    // process when it is unknown.
    EXPECT_FATAL(player.getConfigCommandSkill("Nope", &self), "skill 'Nope' is in the skill database");
    EXPECT_FATAL(player.getConfigCommandSkill("Nope", &self, 5.0f), "skill 'Nope' is in the skill database");
}

} // namespace
