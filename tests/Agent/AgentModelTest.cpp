#include <gtest/gtest.h>

#include "Agent/AgentModel.h"
#include "Agent/Main.h"
#include "Agent/Share.h"
#include "Commands/Command.h"
#include "Skills/SkillFixture.h"
#include "Utilities/Debugger.h"
#include "World/Body.h"
#include "World/WorldModel.h"
#include "World/WorldTestSupport.h"
#include "support/TestFiles.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

class HeadSweep : public ::testing::Test
{
protected:
    void SetUp() override { worldtest::prepare(); }
    // The sweep goes back to its start: increasing from 0.
    void TearDown() override
    {
        // Must come before headValue is cleared, because direction() calls headDecision, which
        // itself moves headValue by a step.
        direction(true);
        AgentModel::headValue = 0.0f;
        worldtest::prepare();
    }

    void measurePan(float degrees) { world.getSelf()->getBody()->getHead().getHingeJoint(0).setJointAlphaValue(degrees); }

    // Sets the sweep's direction whatever it was: a measured pan in a reversal band turns it.
    void direction(bool increasing)
    {
        // 110 and -110 lie inside the reversal bands, which reach from 100 to 130 on either side.
        // The turn applies from the next call on, and this call still moves headValue, so callers
        // set headValue afterwards.
        measurePan(increasing ? -110.0f : 110.0f);
        agent.headDecision(&world);
    }

    // The step that the next sweep call takes from 0, at a pan of 0.
    float nextStep()
    {
        // Starting from 0 makes the result the bare step: 2 when the sweep increases, -2 when it
        // decreases. The pan of 0 is outside both bands, so asking does not turn the sweep.
        AgentModel::headValue = 0.0f;
        measurePan(0.0f);
        return agent.headDecision(&world);
    }

    worldtest::StreamsAside aside{{"Main", "MainOff"}};
    WorldModel world;
    AgentModel agent;
};

} // namespace

TEST_F(HeadSweep, ReversesInsideTheBandsOnly)
{
    // A NaN compares false with both edges of a band, so it must leave the direction as it was.
    float const nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        // The rows test both edges of each band (100 and 130 turn, 99.9 and 130.1 do not). They
        // also show that a band turns the sweep one way only: -110 while increasing changes
        // nothing.
        bool increasing;
        float pan;
        bool increasingAfter;
    } const cases[] = {
        {true, 110.0f, false},   {true, 100.0f, false},  {true, 130.0f, false},  {true, 99.9f, true},
        {true, 130.1f, true},    {true, -110.0f, true},  {true, nan, true},      {false, -110.0f, true},
        {false, -100.0f, true},  {false, -130.0f, true}, {false, -99.9f, false}, {false, -130.1f, false},
        {false, 110.0f, false},  {false, nan, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.pan) + (c.increasing ? " increasing" : " decreasing"));
        direction(c.increasing);
        // An arbitrary start away from 0, so that one step of 2 gives 37 or 33 and shows the
        // direction in use during this very call.
        AgentModel::headValue = 35.0f;
        measurePan(c.pan);
        // The step goes the old way; the measured angle turns the next one.
        EXPECT_EQ(agent.headDecision(&world), c.increasing ? 37.0f : 33.0f);
        EXPECT_EQ(AgentModel::headValue, c.increasing ? 37.0f : 33.0f);
        // Reads the direction left behind by the call above. For an increasing sweep at a pan of
        // 110, that call returned 37 and this one gives -2.
        EXPECT_EQ(nextStep(), c.increasingAfter ? 2.0f : -2.0f);
    }
}

TEST_F(HeadSweep, FallenRobotLooksAheadAndKeepsTheDirection)
{
    for (bool increasing : {true, false})
    {
        direction(increasing);
        // The same reading is repeated ten times before the state is checked, both for falling and
        // for getting up.
        for (int i = 0; i < 10; ++i)
            world.update("(ACC (n torso) (a 0 9.81 0))");
        ASSERT_TRUE(world.isFallen());
        // This value must be discarded while the robot lies: the call returns 0, and the first
        // step after getting up gives 2 or -2, not 65 or 61.
        AgentModel::headValue = 63.0f;
        measurePan(0.0f);
        EXPECT_EQ(agent.headDecision(&world), 0.0f);
        for (int i = 0; i < 10; ++i)
            world.update("(ACC (n torso) (a 0 0 9.81))");
        // Without this check a robot still counted as fallen would fail the next line with a 0
        // that looks like a sweep error.
        ASSERT_FALSE(world.isFallen());
        EXPECT_EQ(agent.headDecision(&world), increasing ? 2.0f : -2.0f);
    }
}

TEST(AgentModel, NoPlanForANumberWithoutARole)
{
    worldtest::StreamsAside aside({"Main", "MainOff"});
    WorldModel world;
    AgentModel agent;
    // Covers numbers on both sides of 1 to 3, the numbers that the replay tests below use for
    // planning, including a negative one.
    for (int number : {0, 4, -1, 11})
        EXPECT_EQ(agent.planAct(number, &world), nullptr) << number;
}

TEST(AgentModel, SignalCallbacks)
{
    AgentModel agent;
    EXPECT_EQ(agent.signalsMask(), 122);

    struct Case
    {
        bool (AgentModel::*callback)();
        char const* text;
        int status;
    } const cases[] = {
        {&AgentModel::sigTermHandler, "DECISON: SIGNAL: Terminated!", 1},
        {&AgentModel::sigSegVHandler, "DECISON: SIGNAL: Segmentation Violation!", 5},
        {&AgentModel::sigQuitHandler, "DECISON: SIGNAL: Quited!", 1},
        {&AgentModel::sigKillHandler, "DECISON: SIGNAL: Killed!", 1},
        {&AgentModel::sigIntHandler, "DECISON: SIGNAL: Interrupted!", 1},
    };
    for (Case const& c : cases)
        EXPECT_EXIT(
            {
                worldtest::StreamsAside aside({"Main"});
                Debugger::logStreams()->getStreams()["Main"] = new LogStdErr(nullptr);
                (agent.*c.callback)();
            },
            ::testing::ExitedWithCode(c.status), c.text);
    // A debug log in a file holds the line once the callback has ended the process.
    testsupport::TempFolder const folder("velmor-signal-callback");
    ASSERT_FALSE(folder.path.empty());
    std::string const path = folder.file("main.log");
    for (Case const& c : cases)
    {
        std::remove(path.c_str());
        EXPECT_EXIT(
            {
                worldtest::StreamsAside aside({"Main"});
                Debugger::logStreams()->getStreams()["Main"] = new LogFile(path, nullptr);
                (agent.*c.callback)();
            },
            ::testing::ExitedWithCode(c.status), "");
        EXPECT_EQ(testsupport::readFile(path), std::string(c.text) + "\n");
    }

    worldtest::StreamsAside aside({"Main"});
    std::ostringstream text;
    Debugger::logStreams()->getStreams()["Main"] = new LogStream(&text, nullptr);
    EXPECT_TRUE(agent.sigAlrmHandler());
    EXPECT_EQ(text.str(), "This is very good.\nDECISON: SIGNAL: Alarm!\n");
}

namespace
{

// Replays of a record by the agent cycle, each in a child process: the cycle deletes the one connection
// at its end. The child reports what it found wrong on standard error and exits with 1; its standard
// output goes there too.
class ReplayCycle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs in the parent before the child is started, so the child finds the skill data base
        // and the folder ready.
        ASSERT_TRUE(skilltest::ensureSkillDatabase());
        dir = testsupport::freshDataFolder("velmor-cycle");
        ASSERT_FALSE(dir.empty());
        std::filesystem::create_directories(dir / "LogFiles");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // In the child: replays the record with the uniform number in the fixture's folder and returns the
    // main log. The debug log and the record stream must be aside.
    std::string replay(std::string const& number, std::vector<std::string> const& lines)
    {
        // The record's path is relative, so the child has to change folder first. Status 2 keeps
        // this failure apart from the 1 of a failed expectation.
        if (chdir(dir.c_str()) != 0)
            std::exit(2);
        // Sends standard output to standard error, where EXPECT_EXIT can match the connection's
        // closing line.
        dup2(2, 1);
        std::ofstream record("LogFiles/Velmor-1.log.offline");
        for (std::string const& line : lines)
            record << line << "\n";
        // Closing flushes the lines to disk; the agent below opens the record by itself and would
        // otherwise find it incomplete.
        record.close();
        ConfigInitializing();
        // Added after ConfigInitializing and before the agent is built, so that the replay
        // settings are in place when the agent runs.
        config["ServerInitialize"]["Server"].add("OfflinePlaying", "true");
        config["ServerInitialize"]["Public"].add("UniformNum", number);
        // Static because the stream registered as "Main" keeps pointing at it after this function
        // has returned, until the child exits.
        static std::ostringstream log;
        Debugger::logStreams()->getStreams()["Main"] = new LogStream(&log, nullptr);
        AgentModel agent;
        agent.run();
        return log.str();
    }

    std::filesystem::path dir;
};

std::string const BEFORE = "(time (now 0.1))(GS (t 0) (pm BeforeKickOff))";
std::string const PLAY = "(time (now 0.2))(GS (t 0.02) (pm PlayOn))";

// A record: the thirteen messages that the handshake read, then those of the cycle.
std::vector<std::string> record(std::string const& handshake, std::vector<std::string> const& cycle)
{
    // The handshake uses up thirteen lines before the cycle sees any, so a record of 13 lines and
    // 2 more gives the cycle two messages.
    std::vector<std::string> lines(13, handshake);
    lines.insert(lines.end(), cycle.begin(), cycle.end());
    return lines;
}

} // namespace

TEST_F(ReplayCycle, HeadJointsOfTheLastPlannedPass)
{
    // The sweep adds 2 to the pan target per planned pass, so one pass leaves 2 and two passes
    // leave 4. The pan velocity is 0 on the first pass and 2 on the second. Passes before kick-off
    // do not count: PLAY, BEFORE, PLAY makes two planned passes, not three.
    struct Case
    {
        char const* what;
        char const* number;
        std::vector<std::string> record;
        int planned;
        float panTarget, panVelocity, tiltTarget, tiltVelocity; // of the command left in Share::lastCommand
    } const cases[] = {
        {"first planned pass: no sweep speed yet", "3", record(BEFORE, {BEFORE, PLAY}), 1, 2.0f, 0.0f, -20.0f, 7.0f},
        {"second planned pass", "2", record(BEFORE, {PLAY, BEFORE, PLAY}), 2, 4.0f, 2.0f, -20.0f, 7.0f},
        {"before kick-off only: the blank start command", "1", record(BEFORE, {BEFORE, BEFORE}), 0, 0.0f, 0.0f, 0.0f,
         0.0f},
        {"a number without a role plans nothing", "7", record(PLAY, {PLAY, PLAY}), 0, 0.0f, 0.0f, 0.0f, 0.0f},
        {"the handshake's lines in play plan nothing", "2", record(PLAY, {PLAY}), 1, 2.0f, 0.0f, -20.0f, 7.0f},
        {"a record of the handshake's lines alone", "3", record(PLAY, {}), 0, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                worldtest::StreamsAside aside({"Main", "MainOff"});
                std::string const text = replay(c.number, c.record);
                bool ok = true;
                auto expect = [&](bool condition, std::string const& what) {
                    // Records a mismatch without stopping, so that one run of the child prints
                    // everything that is wrong before it exits.
                    if (!condition)
                        std::cerr << "wrong: " << what << "\n";
                    ok = ok && condition;
                };
                int messages = 0;
                for (std::size_t at = text.find("Message : : : "); at != std::string::npos;
                     at = text.find("Message : : : ", at + 1))
                    ++messages;
                expect(messages == c.planned, "planned passes " + std::to_string(messages));
                expect(Share::lastCommand != nullptr, "a last command");
                if (Share::lastCommand != nullptr)
                {
                    HingeJointCommand const* pan = Share::lastCommand->getHeadCommand()->getHingeJointCommand(0);
                    HingeJointCommand const* tilt = Share::lastCommand->getHeadCommand()->getHingeJointCommand(1);
                    expect(pan->getJointTargetAlphaValue() == c.panTarget,
                           "pan target " + std::to_string(pan->getJointTargetAlphaValue()));
                    expect(pan->getJointVelocityValue() == c.panVelocity,
                           "pan velocity " + std::to_string(pan->getJointVelocityValue()));
                    expect(tilt->getJointTargetAlphaValue() == c.tiltTarget,
                           "tilt target " + std::to_string(tilt->getJointTargetAlphaValue()));
                    expect(tilt->getJointVelocityValue() == c.tiltVelocity,
                           "tilt velocity " + std::to_string(tilt->getJointVelocityValue()));
                }
                std::exit(ok ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "Closing Connection to 127\\.0\\.0\\.1:3100\n");
    }
}

namespace
{

// These 22 names cover the same joints that visitJoints walks through, and the check of the sent
// command counts on the same number.
std::vector<std::string> const PERCEPTORS = {"hj1",  "hj2",  "laj1", "laj2", "laj3", "laj4", "raj1", "raj2",
                                             "raj3", "raj4", "llj1", "llj2", "llj3", "llj4", "llj5", "llj6",
                                             "rlj1", "rlj2", "rlj3", "rlj4", "rlj5", "rlj6"};

// A message in play of a robot standing at (-4, 1) facing +x, its camera level: every joint at the angle
// given; on every third message the landmarks and the ball at (0, 0) as seen, the first landmark and the
// ball at the distances given.
std::string playMessage(int cycle, std::string const& angle, std::string const& landmarkDistance,
                        std::string const& ballDistance)
{
    // Time starts at 1 and moves by 0.02 a message: cycle 3 gives 1.06. The same number serves as
    // server time and as game time.
    std::string const now = std::to_string(1 + cycle * 0.02);
    std::string text = "(time (now " + now + "))(GS (t " + now + ") (pm PlayOn))";
    for (std::string const& perceptor : PERCEPTORS)
        text += "(HJ (n " + perceptor + ") (ax " + angle + "))";
    // Cycles 0, 3, 6 and so on carry vision. A bad distance thus reaches the agent only if its
    // block of messages includes a multiple of three.
    if (cycle % 3 != 0)
        return text;
    return text + "(See (F1L (pol " + landmarkDistance + " 140.7 -2.0)) (F1R (pol 21.02 25.35 -1.4)) "
                  "(G1L (pol 11.0 179.7 -2.6)) (G2R (pol 19.11 -6.16 -1.5)) (B (pol " + ballDistance + " -14.0 -6.3)))";
}

// The effector texts that the cycle logged, in order.
std::vector<std::string> sentTexts(std::string const& log)
{
    std::string const mark = "Message : : : ";
    std::vector<std::string> texts;
    // The text runs from behind the mark to the end of its line; subtracting both the position and
    // the mark's length leaves out the mark and the newline.
    for (std::size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1))
        texts.push_back(log.substr(at + mark.size(), log.find('\n', at) - at - mark.size()));
    return texts;
}

// Visits 2 head, 8 arm and 12 leg joints, 22 in all, each as the same base type, so that one check
// can serve the whole body.
void visitJoints(Command const* c, std::function<void(HingeJointCommand const*)> const& visit)
{
    for (unsigned int j = 0; j < 2; ++j)
        visit(c->getHeadCommand()->getHingeJointCommand(j));
    for (unsigned int j = 0; j < 4; ++j)
    {
        visit(c->getLeftArmCommand()->getHingeJointCommand(j));
        visit(c->getRightArmCommand()->getHingeJointCommand(j));
    }
    for (unsigned int j = 0; j < 6; ++j)
    {
        visit(c->getLeftLegCommand()->getHingeJointCommand(j));
        visit(c->getRightLegCommand()->getHingeJointCommand(j));
    }
}

// Exits with 0 when, after three planned passes, some skill step holds as its joints' last velocities
// the command values that the second pass sent.
[[noreturn]] void exitOnTheSecondCommandFound(std::string const& log)
{
    std::vector<std::string> const texts = sentTexts(log);
    std::map<std::string, double> sent;
    // With any number of texts other than three this stays empty, so no joint is read and the
    // function exits with 1 after printing its counts.
    std::istringstream pieces(texts.size() == 3 ? texts[1] : "");
    std::string name;
    double value;
    char open;
    // Each round reads a bracket, a name, a number and the closing bracket: "(he1 0)" gives he1
    // and 0. The loop ends at the first piece without that shape.
    while (pieces >> open >> name >> value >> open)
        sent[name] = value;
    // A command of zeros would match any step whose last velocities are still zero and prove
    // nothing, so at least one value must differ from 0.
    bool moving = false;
    for (auto const& entry : sent)
        moving = moving || entry.second != 0;
    int matching = 0;
    for (auto const& skill : ConfigReader::instance()->getConfigSkillCommandDataBase())
        for (Command* step : skill.second)
        {
            // A step counts only if every joint agrees. The tolerance allows for the trip through
            // text: it is 0.00001 for values up to 1 and grows with larger ones, so 50 may differ
            // by 0.0005.
            bool same = true;
            visitJoints(step, [&](HingeJointCommand const* joint) {
                auto const found = sent.find(joint->getJointName());
                same = same && found != sent.end() &&
                       std::fabs(joint->getJointCurrentVelocity() - found->second) <=
                           1e-5 * std::max(1.0, std::fabs(found->second));
            });
            // Adds 1 for a step in which all joints agreed, 0 otherwise.
            matching += same;
        }
    if (sent.size() != 22 || !moving || matching == 0)
        std::cerr << "wrong: " << sent.size() << " joints sent, moving " << moving << ", " << matching
                  << " steps with those last velocities\n";
    std::exit(sent.size() == 22 && moving && matching > 0 ? 0 : 1);
}

} // namespace

// Numbers that are none, in landmarks, the ball and every joint: each role's effector messages carry only
// finite velocities.
TEST_F(ReplayCycle, EffectorVelocitiesStayFinite)
{
    // Each bad value gets four blocks of three messages: clean, bad landmark, bad ball and bad
    // joint angles. As n starts at 0 and every block has three messages, each block begins with
    // the one that carries vision. Six values make 6 * 4 * 3 = 72 messages.
    std::vector<std::string> cycle;
    int n = 0;
    // 1e40 and 1e39 are ordinary numbers as text but exceed the largest float, about 3.4e38, so
    // they test overflow as well as the spelled-out forms.
    for (char const* bad : {"NaN", "-nan", "inf", "-inf", "1e40", "1e39"})
    {
        for (int i = 0; i < 3; ++i)
            cycle.push_back(playMessage(n++, "0", "14.21", "4.12"));
        for (int i = 0; i < 3; ++i)
            cycle.push_back(playMessage(n++, "0", bad, "4.12"));
        for (int i = 0; i < 3; ++i)
            cycle.push_back(playMessage(n++, "0", "14.21", bad));
        for (int i = 0; i < 3; ++i)
            cycle.push_back(playMessage(n++, bad, "14.21", "4.12"));
    }
    for (char const* number : {"1", "2", "3"})
    {
        SCOPED_TRACE(std::string("number ") + number);
        EXPECT_EXIT(
            {
                worldtest::StreamsAside aside({"Main", "MainOff"});
                std::string const text = replay(number, record(BEFORE, cycle));
                bool ok = true;
                std::vector<std::string> const messages = sentTexts(text);
                for (std::string const& message : messages)
                {
                    // Looks at each bracketed piece in turn. In "(he1 0)" the blank follows the
                    // name, and the number is read from the character behind it.
                    for (std::size_t open = message.find('('); open != std::string::npos;
                         open = message.find('(', open + 1))
                    {
                        std::size_t const blank = message.find(' ', open);
                        // What follows the blank here is spoken text, not a velocity.
                        if (message.compare(open, 4, "(Say") == 0)
                            continue;
                        // strtof understands "nan" and "inf" as text and turns a number too large
                        // for a float into infinity, so all of these fail the check.
                        if (!std::isfinite(std::strtof(message.c_str() + blank + 1, nullptr)))
                        {
                            std::cerr << "wrong: " << message << "\n";
                            ok = false;
                            break;
                        }
                    }
                }
                if (messages.size() != cycle.size())
                {
                    // Every message of the cycle is in play and must produce one text; without
                    // this check a replay that stopped early would pass with nothing to look at.
                    std::cerr << "wrong: " << messages.size() << " messages\n";
                    ok = false;
                }
                std::exit(ok ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

// A command whose send flag is off is sent and logged as the all-zero text; the head sweep still
// advances, and the command still becomes the last command.
TEST_F(ReplayCycle, CommandWithItsSendFlagOff)
{
    // The flags are cleared inside the child, so the skills of the other tests keep theirs. Two
    // planned passes must still move the pan target to 2 and then 4, although both texts equal
    // that of a blank command.
    EXPECT_EXIT(
        {
            for (auto const& skill : ConfigReader::instance()->getConfigSkillCommandDataBase())
                for (Command* step : skill.second)
                    step->setSendCommand(false);
            worldtest::StreamsAside aside({"Main", "MainOff"});
            std::vector<std::string> const texts = sentTexts(replay("3", record(BEFORE, {BEFORE, PLAY, PLAY})));
            Command blank(std::unique_ptr<Body>(new Body()).get());
            blank.setSendCommand(false);
            bool ok = texts.size() == 2 && texts[0] == blank.toString() && texts[1] == blank.toString();
            HingeJointCommand const* pan = Share::lastCommand->getHeadCommand()->getHingeJointCommand(0);
            ok = ok && !Share::lastCommand->isSendCommand() && pan->getJointTargetAlphaValue() == 4.0f;
            if (!ok)
                std::cerr << "wrong: " << texts.size() << " texts, " << (texts.empty() ? "" : texts.back()) << "\n";
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "Closing Connection");
}

// The third pass's skill step reads, through the Self, the command of the second pass: its joints'
// last velocities are that command's, as the second pass sent them.
TEST_F(ReplayCycle, SelfHoldsTheCommandOfTheLastPass)
{
    // Three of the four cycle messages are in play, which gives the three texts that the search
    // needs. The message before kick-off stands between the first and second planned pass, so the
    // second and third follow each other directly.
    EXPECT_EXIT(
        {
            worldtest::StreamsAside aside({"Main", "MainOff"});
            exitOnTheSecondCommandFound(replay("3", record(BEFORE, {PLAY, BEFORE, PLAY, PLAY})));
        },
        ::testing::ExitedWithCode(0), "Closing Connection");
}
