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

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>

namespace
{

class HeadSweep : public ::testing::Test
{
protected:
    void SetUp() override { worldtest::prepare(); }
    // The sweep goes back to its start: increasing from 0.
    void TearDown() override
    {
        direction(true);
        AgentModel::headValue = 0.0f;
        worldtest::prepare();
    }

    void measurePan(float degrees) { world.getSelf()->getBody()->getHead().getHingeJoint(0).setJointAlphaValue(degrees); }

    // Sets the sweep's direction whatever it was: a measured pan in a reversal band turns it.
    void direction(bool increasing)
    {
        measurePan(increasing ? -110.0f : 110.0f);
        agent.headDecision(&world);
    }

    // The step that the next sweep call takes from 0, at a pan of 0.
    float nextStep()
    {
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
    float const nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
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
        AgentModel::headValue = 35.0f;
        measurePan(c.pan);
        // The step goes the old way; the measured angle turns the next one.
        EXPECT_EQ(agent.headDecision(&world), c.increasing ? 42.0f : 28.0f);
        EXPECT_EQ(AgentModel::headValue, c.increasing ? 42.0f : 28.0f);
        EXPECT_EQ(nextStep(), c.increasingAfter ? 7.0f : -7.0f);
    }
}

TEST_F(HeadSweep, FallenRobotLooksAheadAndKeepsTheDirection)
{
    for (bool increasing : {true, false})
    {
        direction(increasing);
        world.update("(See (F1L (pol 6.0001 0 90)))");
        ASSERT_TRUE(world.isFallen());
        AgentModel::headValue = 63.0f;
        measurePan(0.0f);
        EXPECT_EQ(agent.headDecision(&world), 0.0f);
        world.update("(See (F1L (pol 6 0 90)))");
        ASSERT_FALSE(world.isFallen());
        EXPECT_EQ(agent.headDecision(&world), increasing ? 7.0f : -7.0f);
    }
}

TEST(AgentModel, NoPlanForANumberWithoutARole)
{
    worldtest::StreamsAside aside({"Main", "MainOff"});
    WorldModel world;
    AgentModel agent;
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
        ASSERT_TRUE(skilltest::ensureSkillDatabase());
        std::string pattern = (std::filesystem::temp_directory_path() / "velmor-cycle-XXXXXX").string();
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        dir = pattern;
        std::filesystem::copy(std::filesystem::path(VELMOR_SOURCE_DIR) / "Data", dir / "Data",
                              std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(dir / "LogFiles");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
};

std::string const BEFORE = "(time (now 0.1))(GS (t 0) (pm BeforeKickOff))";
std::string const PLAY = "(time (now 0.2))(GS (t 0.02) (pm PlayOn))";

} // namespace

TEST_F(ReplayCycle, HeadJointsOfTheLastPlannedPass)
{
    struct Case
    {
        char const* what;
        char const* number;
        std::vector<std::string> record;
        int planned;
        float panTarget, panVelocity, tiltTarget, tiltVelocity; // of the command left in Share::lastCommand
    } const cases[] = {
        {"first planned pass: no sweep speed yet", "3", {BEFORE, PLAY}, 1, 7.0f, 0.0f, -20.0f, 7.0f},
        {"second planned pass", "2", {PLAY, BEFORE, PLAY}, 2, 14.0f, 7.0f, -20.0f, 7.0f},
        {"before kick-off only: the blank start command", "1", {BEFORE, BEFORE}, 0, 0.0f, 0.0f, 0.0f, 0.0f},
        {"a number without a role plans nothing", "7", {PLAY, PLAY}, 0, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                if (chdir(dir.c_str()) != 0)
                    std::exit(2);
                dup2(2, 1);
                std::ofstream record("LogFiles/Velmor-1.log.offline");
                for (std::string const& line : c.record)
                    record << line << "\n";
                record.close();
                ConfigInitializing();
                config["ServerInitialize"]["Server"].add("OfflinePlaying", "true");
                config["ServerInitialize"]["Public"].add("UniformNum", c.number);
                worldtest::StreamsAside aside({"Main", "MainOff"});
                std::ostringstream log;
                Debugger::logStreams()->getStreams()["Main"] = new LogStream(&log, nullptr);
                AgentModel agent;
                agent.run();

                bool ok = true;
                auto expect = [&](bool condition, std::string const& what) {
                    if (!condition)
                        std::cerr << "wrong: " << what << "\n";
                    ok = ok && condition;
                };
                std::string const text = log.str();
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
