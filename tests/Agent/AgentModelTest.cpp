#include <gtest/gtest.h>

#include "Agent/AgentModel.h"
#include "Utilities/Debugger.h"
#include "World/Body.h"
#include "World/WorldModel.h"
#include "World/WorldTestSupport.h"

#include <cmath>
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
    void TearDown() override
    {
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
