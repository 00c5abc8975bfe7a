/*
 * Checks the two dive actions against fixed joint poses and checks the class-wide clock that tells
 * when a dive has finished. The fixture resets both clocks, which are static and so outlive a
 * test, and holds the world that the dives read. The pose tests feed joint angles into that world,
 * build a dive, take its command and compare it joint by joint. The clock tests move the world's
 * time forward and build a new dive at each step, because construction is what starts the clock.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Actions/LeftDiv.h"
#include "Actions/RightDiv.h"
#include "Commands/Command.h"
#include "World/WorldModel.h"
#include "World/WorldTestSupport.h"

namespace
{

struct Aim
{
    float target;
    float speed;
};

// Per joint index of a limb pair: the left limb's aim, then the right one's.
struct DivePose
{
    Aim legs[6][2];
    Aim arms[4][2];
};

// In the pair at leg index 3 the left leg aims at -30 and the right at -60; rightDive swaps the
// two. At index 5 the pair -30, 0 becomes 0, 30, so there the sides swap and the sign flips as
// well.
const DivePose leftDive = {
    {{{0, 0}, {0, 0}}, {{0, 0}, {0, 0}}, {{30, 1}, {30, 1}}, {{-30, 7}, {-60, 7}}, {{30, 1}, {30, 1}}, {{-30, 7}, {0, 7}}},
    {{{90, 7}, {90, 7}}, {{0, 0}, {0, 0}}, {{0, 7}, {0, 7}}, {{0, 7}, {0, 7}}}};
const DivePose rightDive = {
    {{{0, 0}, {0, 0}}, {{0, 0}, {0, 0}}, {{30, 1}, {30, 1}}, {{-60, 7}, {-30, 7}}, {{30, 1}, {30, 1}}, {{0, 7}, {30, 7}}},
    {{{90, 7}, {90, 7}}, {{0, 0}, {0, 0}}, {{0, 7}, {0, 7}}, {{0, 7}, {0, 7}}}};

// Compares floats exactly: the aims are small whole numbers, which a float holds without rounding,
// and the measured angle is read back from the body itself.
void expectAim(HingeJointCommand const* joint, Aim aim, float measured)
{
    SCOPED_TRACE(joint->getJointName());
    EXPECT_EQ(aim.target, joint->getJointTargetAlphaValue());
    EXPECT_EQ(aim.speed, joint->getJointVelocityValue());
    EXPECT_EQ(measured, joint->getJointCurrentAlphaValue());
}

// Every joint aimed as the pose says, each starting from the measured angle, and precision 2.
void expectPose(Command const& command, DivePose const& pose, Body const& body)
{
    EXPECT_EQ(2.0f, command.getPrecisionValue());
    EXPECT_TRUE(command.isSendCommand());
    for (unsigned int i = 0; i < 6; ++i)
    {
        expectAim(command.getLeftLegCommand()->getHingeJointCommand(i), pose.legs[i][0],
                  body.getLeftLeg().getHingeJoint(i).getJointAlphaValue());
        expectAim(command.getRightLegCommand()->getHingeJointCommand(i), pose.legs[i][1],
                  body.getRightLeg().getHingeJoint(i).getJointAlphaValue());
    }
    for (unsigned int i = 0; i < 4; ++i)
    {
        expectAim(command.getLeftArmCommand()->getHingeJointCommand(i), pose.arms[i][0],
                  body.getLeftArm().getHingeJoint(i).getJointAlphaValue());
        expectAim(command.getRightArmCommand()->getHingeJointCommand(i), pose.arms[i][1],
                  body.getRightArm().getHingeJoint(i).getJointAlphaValue());
    }
    for (unsigned int i = 0; i < 2; ++i)
        expectAim(command.getHeadCommand()->getHingeJointCommand(i), Aim{0, 1},
                  body.getHead().getHingeJoint(i).getJointAlphaValue());
}

class DiveTest : public testing::Test
{
protected:
    DiveTest() : aside({"Main", "MainOff"})
    {
        worldtest::prepare();
        // A negative clock means not started, so the next dive built takes the world's time as its
        // start.
        LeftDiv::time = -1.0f;
        RightDiv::time = -1.0f;
    }
    ~DiveTest() override
    {
        LeftDiv::time = -1.0f;
        RightDiv::time = -1.0f;
    }

    void at(std::string const& now) { world.update("(time (now " + now + "))"); }

    // Declared before the world, so it is constructed first and destroyed last, and covers the
    // world's whole lifetime.
    worldtest::StreamsAside aside;
    WorldModel world;
};

TEST_F(DiveTest, EveryJointAimedFromTheMeasuredBody)
{
    // Five joints in different limbs get distinct angles, so a command that read its start angles
    // from the wrong joint or side would show up.
    world.update("(time (now 3))(HJ (n llj4) (ax -12.5))(HJ (n rlj6) (ax 4.25))(HJ (n laj1) (ax -80))"
                 "(HJ (n raj3) (ax 33))(HJ (n hj1) (ax 45))");
    Body const& body = *world.getSelf()->getBody();
    {
        SCOPED_TRACE("LeftDiv");
        LeftDiv dive(&world);
        // The caller owns a command once it has taken it, hence the unique_ptr.
        std::unique_ptr<Command> command(dive.getCommand());
        ASSERT_NE(nullptr, command);
        expectPose(*command, leftDive, body);
    }
    {
        SCOPED_TRACE("RightDiv");
        RightDiv dive(&world);
        std::unique_ptr<Command> command(dive.getCommand());
        ASSERT_NE(nullptr, command);
        expectPose(*command, rightDive, body);
    }
}

TEST_F(DiveTest, EachConstructionMakesItsOwnCommand)
{
    at("1");
    LeftDiv first(&world);
    LeftDiv second(&world);
    std::unique_ptr<Command> a(first.getCommand());
    std::unique_ptr<Command> b(second.getCommand());
    EXPECT_NE(a.get(), b.get());
    expectPose(*b, leftDive, *world.getSelf()->getBody());
    // Dives built only for their clocks release their commands themselves.
    RightDiv untaken(&world);
    LeftDiv alsoUntaken(&world);
}

// The clock starts with the first dive of its class and runs out only after more than 20 s;
// each class keeps its own.
template <typename Dive, typename Other>
void checkClock(WorldModel& world)
{
    struct Step
    {
        const char* now;
        bool reset;
        float clock;
        bool finished;
    };
    // With the start at 5, time 25 is exactly 20 s later and not finished, while 25.02 is. After
    // the reset at 61, 81 is again exactly 20 s and 81.5 is past it.
    const Step steps[] = {
        {"5", false, 5.0f, false},     {"12.5", false, 5.0f, false}, {"25", false, 5.0f, false},
        {"25.02", false, 5.0f, true},  {"60", false, 5.0f, true},    {"61", true, 61.0f, false},
        {"81", false, 61.0f, false},   {"81.5", false, 61.0f, true},
    };
    // A marker value that must survive every step, which shows that building one class of dive
    // leaves the other's clock alone.
    Other::time = 7.0f;
    for (Step const& step : steps)
    {
        SCOPED_TRACE(step.now);
        world.update(std::string("(time (now ") + step.now + "))");
        if (step.reset)
        {
            // The temporary dive only serves to reach setTime; the dive built after it finds the
            // clock at -1 and starts it at 61.
            Dive(&world).setTime(-1.0f);
            EXPECT_EQ(-1.0f, Dive::time);
        }
        Dive dive(&world);
        EXPECT_EQ(step.clock, Dive::time);
        EXPECT_EQ(step.finished, dive.isFinished());
        EXPECT_EQ(7.0f, Other::time);
    }
}

TEST_F(DiveTest, LeftClock)
{
    checkClock<LeftDiv, RightDiv>(world);
}

TEST_F(DiveTest, RightClock)
{
    checkClock<RightDiv, LeftDiv>(world);
}

} // namespace
