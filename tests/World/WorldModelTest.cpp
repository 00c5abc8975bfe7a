#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestFiles.h"
#include "Agent/Share.h"
#include "Utilities/BasicCMath.h"
#include "Utilities/Config.h"
#include "Utilities/Logger.h"
#include "Utilities/Timer.h"
#include "World/SeeFixture.h"
#include "World/WorldModel.h"
#include "World/WorldTestSupport.h"

namespace {

class WorldModelTest : public ::testing::Test {
protected:
    void SetUp() override { worldtest::prepare(); }
};

HingeJoint& joint(WorldModel const& wm, int limb, unsigned int index) {
    Body& body = *wm.getSelf()->getBody();
    switch (limb) {
    case 0: return body.getHead().getHingeJoint(index);
    case 1: return body.getLeftArm().getHingeJoint(index);
    case 2: return body.getRightArm().getHingeJoint(index);
    case 3: return body.getLeftLeg().getHingeJoint(index);
    default: return body.getRightLeg().getHingeJoint(index);
    }
}

// Every joint angle of the body, in limb order.
std::vector<float> angles(WorldModel const& wm) {
    std::vector<float> out;
    unsigned int const counts[] = {2, 4, 4, 6, 6};
    for (int limb = 0; limb < 5; ++limb)
        for (unsigned int i = 0; i < counts[limb]; ++i)
            out.push_back(joint(wm, limb, i).getJointAlphaValue());
    return out;
}

// A child that ended in any way but with status 0.
bool stopped(int status) {
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

using testsupport::readFile;

TEST_F(WorldModelTest, GameStateReader) {
    struct Case {
        char const* pm;
        PlayModeT mode;
    } const modes[] = {{"BeforeKickOff", PM_BeforeKickOff}, {"beforekickoff", PM_PlayOn},
                       {"PlayOn", PM_PlayOn}, {"KickOff_Left", PM_PlayOn}, {"BeforeKickOff", PM_BeforeKickOff}};
    WorldModel wm;
    EXPECT_EQ(wm.getPlayMode(), 0);
    EXPECT_EQ(wm.getSide(), 0);
    EXPECT_EQ(wm.getCycle(), 0.0f);
    for (Case const& c : modes) {
        wm.update(std::string("(GS (t 12.5) (pm ") + c.pm + "))");
        EXPECT_EQ(wm.getPlayMode(), c.mode) << c.pm;
        EXPECT_EQ(wm.getCycle(), 12.5f);
    }

    struct SideCase {
        char const* gs;
        Side side;
    } const sides[] = {{"(GS (team left))", SIDE_LEFT}, {"(GS (team Left))", SIDE_RIGHT},
                       {"(GS (team left))", SIDE_LEFT}, {"(GS (t 3))", SIDE_LEFT},
                       {"(GS (team right))", SIDE_RIGHT}, {"(GS (pm PlayOn))", SIDE_RIGHT},
                       {"(GYR (rt 0 0 0))", SIDE_RIGHT}};
    for (SideCase const& c : sides) {
        wm.update(c.gs);
        EXPECT_EQ(wm.getSide(), c.side) << c.gs;
    }
    // Blocks without "t" or "pm" keep those values.
    EXPECT_EQ(wm.getCycle(), 3.0f);
    EXPECT_EQ(wm.getPlayMode(), PM_PlayOn);
}

TEST_F(WorldModelTest, TimeAndItsStep) {
    WorldModel wm;
    EXPECT_EQ(wm.getTime(), 0.0f);
    // The step is previous minus current time; the joint rate shows it.
    wm.update("(time (now 5.2))(HJ (n hj1) (ax 10.4))");
    EXPECT_EQ(wm.getTime(), 5.2f);
    EXPECT_FLOAT_EQ(joint(wm, 0, 0).getVelocity().x, 10.4f / -5.2f);
    wm.update("(time (now 5.24))(HJ (n hj1) (ax 10))");
    EXPECT_EQ(wm.getTime(), 5.24f);
    EXPECT_NEAR(joint(wm, 0, 0).getVelocity().x, (10 - 10.4f) / (5.2f - 5.24f), 1e-3);
    // No time block, or one without "now": time and step stay.
    wm.update("(GS (t 1))(HJ (n hj1) (ax 9.6))");
    wm.update("(time (then 7))");
    EXPECT_EQ(wm.getTime(), 5.24f);
    EXPECT_NEAR(joint(wm, 0, 0).getVelocity().x, (9.6f - 10) / (5.2f - 5.24f), 1e-3);
    // The same time twice: the angle is still taken.
    wm.update("(time (now 5.24))(HJ (n hj1) (ax 3))");
    EXPECT_EQ(joint(wm, 0, 0).getJointAlphaValue(), 3.0f);
    // A time that is no number leaves the clock as it was (a NaN time would stop every clock built
    // on it, such as the goalkeeper's dive clock, for good).
    for (char const* none : {"nan", "NaN", "inf", "-inf", "1e40"}) {
        wm.update(std::string("(time (now ") + none + "))(HJ (n hj1) (ax 3))");
        EXPECT_EQ(wm.getTime(), 5.24f) << none;
    }

    Timer* clock = wm.getTimer();
    wm.update("(time (now 6))");
    EXPECT_EQ(wm.getTimer(), clock);
    EXPECT_LT(clock->getCycleTime(), 1000u);
}

TEST_F(WorldModelTest, GyroscopeKeepsItsOrder) {
    WorldModel wm;
    wm.update("(GYR (n torso) (rt 1.5 -2.25 3))");
    EXPECT_EQ(wm.getSelf()->getGyroRate(), math::Vector3<float>(1.5f, -2.25f, 3));
    wm.update("(GYR (n torso))(time (now 1))");
    EXPECT_EQ(wm.getSelf()->getGyroRate(), math::Vector3<float>(1.5f, -2.25f, 3));
}

TEST_F(WorldModelTest, JointPerceptorNames) {
    struct Case {
        char const* perceptor;
        int limb;
        unsigned int index;
        char const* effector;
    } const valid[] = {
        {"hj1", 0, 0, "he1"},    {"hj2", 0, 1, "he2"},    {"laj1", 1, 0, "lae1"}, {"laj2", 1, 1, "lae2"},
        {"laj3", 1, 2, "lae3"},  {"laj4", 1, 3, "lae4"},  {"raj1", 2, 0, "rae1"}, {"raj2", 2, 1, "rae2"},
        {"raj3", 2, 2, "rae3"},  {"raj4", 2, 3, "rae4"},  {"llj1", 3, 0, "lle1"}, {"llj2", 3, 1, "lle2"},
        {"llj3", 3, 2, "lle3"},  {"llj4", 3, 3, "lle4"},  {"llj5", 3, 4, "lle5"}, {"llj6", 3, 5, "lle6"},
        {"rlj1", 4, 0, "rle1"},  {"rlj2", 4, 1, "rle2"},  {"rlj3", 4, 2, "rle3"}, {"rlj4", 4, 3, "rle4"},
        {"rlj5", 4, 4, "rle5"},  {"rlj6", 4, 5, "rle6"},
    };
    for (Case const& c : valid) {
        WorldModel wm;
        wm.update(std::string("(time (now 1))(HJ (n ") + c.perceptor + ") (ax -90.5))");
        HingeJoint const& j = joint(wm, c.limb, c.index);
        EXPECT_EQ(j.getJointName(), c.effector) << c.perceptor;
        EXPECT_EQ(j.getJointAlphaValue(), -90.5f) << c.perceptor;
        std::vector<float> all = angles(wm);
        EXPECT_EQ(std::count(all.begin(), all.end(), 0.0f), 21) << c.perceptor;
    }

    char const* const invalid[] = {"HJ1", "hj3", "hj0", "laj5", "raj0", "llj7", "rlj0", "lj1", "hj", "he1",
                                   "lae1", "(hj1)"};
    for (char const* name : invalid) {
        WorldModel wm;
        wm.update(std::string("(HJ (n ") + name + ") (ax 12))");
        std::vector<float> all = angles(wm);
        EXPECT_EQ(std::count(all.begin(), all.end(), 0.0f), 22) << name;
    }

    // Two blocks of one joint apply in order; blocks without "n" or "ax" are skipped; a value
    // that is no number, or a list, reads as 0.
    WorldModel wm;
    wm.update("(time (now 1))(HJ (n rlj6) (ax 5))(HJ (n rlj6) (ax 7))(HJ (ax 9))(HJ (n laj3))(HJ (n hj1) (ax x))"
              "(HJ (n hj2) (ax 4))(HJ (n hj2) (ax (5)))");
    EXPECT_EQ(joint(wm, 4, 5).getJointAlphaValue(), 7.0f);
    EXPECT_EQ(joint(wm, 4, 5).getVelocity().x, (7.0f - 5.0f) / -1.0f);
    EXPECT_EQ(joint(wm, 1, 2).getJointAlphaValue(), 0.0f);
    EXPECT_EQ(joint(wm, 0, 0).getJointAlphaValue(), 0.0f);
    EXPECT_EQ(joint(wm, 0, 1).getJointAlphaValue(), 0.0f);
}

TEST_F(WorldModelTest, FootPressurePerFoot) {
    WorldModel wm;
    Leg& left = wm.getSelf()->getBody()->getLeftLeg();
    Leg& right = wm.getSelf()->getBody()->getRightLeg();
    wm.update("(FRP (n lf) (c 0.01 -0.02 0.0) (f 1.5 -0.3 22.7))");
    EXPECT_EQ(left.getFRPContactPoint(), math::Vector3<float>(0.01f, -0.02f, 0));
    EXPECT_EQ(left.getFRPForce(), math::Vector3<float>(1.5f, -0.3f, 22.7f));
    EXPECT_EQ(right.getFRPForce(), math::Vector3<float>(0, 0, 0));

    wm.update("(FRP (n rf) (c 1 2 3) (f 4 5 6))(FRP (n xf) (c 9 9 9) (f 9 9 9))(FRP (c 8 8 8))");
    EXPECT_EQ(right.getFRPContactPoint(), math::Vector3<float>(1, 2, 3));
    EXPECT_EQ(right.getFRPForce(), math::Vector3<float>(4, 5, 6));
    EXPECT_EQ(left.getFRPForce(), math::Vector3<float>(1.5f, -0.3f, 22.7f));

    // Without "f" only the contact point changes.
    wm.update("(FRP (n rf) (c 7 7 7))");
    EXPECT_EQ(right.getFRPContactPoint(), math::Vector3<float>(7, 7, 7));
    EXPECT_EQ(right.getFRPForce(), math::Vector3<float>(4, 5, 6));
}

// How many times the message is taken until the fallen test gives the answer; 0: not within 100.
int messagesUntil(WorldModel& wm, std::string const& message, bool fallen) {
    for (int n = 1; n <= 100; ++n) {
        wm.update(message);
        if (wm.isFallen() == fallen)
            return n;
    }
    return 0;
}

std::string acc(char const* reading) {
    return std::string("(ACC (n torso) (a ") + reading + "))";
}

// Texts that read as no finite float, "nan" (what a C++ stream writes) first.
char const* const noNumbers[] = {"nan", "-nan", "NaN", "inf", "-inf", "1e40"};

TEST_F(WorldModelTest, FallenWhenGravityLeavesTheTorsoAxis) {
    WorldModel wm;
    EXPECT_FALSE(wm.isFallen());
    // Landmarks high in view no longer count.
    wm.update("(See (F1L (pol 6.0001 0 90)) (F2R (pol 20 10 -80)))");
    EXPECT_FALSE(wm.isFallen());
    // The real server's first readings, with the shocks of the beam's landing, and a walk's swings.
    for (char const* z : {"0", "0.01", "29.42", "0.001", "9.809", "0.003", "0.02", "46.381", "3.5", "2.1",
                          "1.2", "14.8", "8.9", "4.2", "3.1", "12.5"}) {
        wm.update(acc((std::string("0.1 -0.2 ") + z).c_str()));
        EXPECT_FALSE(wm.isFallen()) << z;
    }
    // Lying on a side: gravity across the torso. Then upright again, and lying on the back.
    WorldModel fresh;
    EXPECT_EQ(messagesUntil(fresh, acc("0 9.81 0"), true), 7);
    EXPECT_EQ(messagesUntil(fresh, acc("0 9.81 0"), false), 0);
    EXPECT_EQ(messagesUntil(fresh, acc("0.3 0.2 9.81"), false), 7);
    EXPECT_EQ(messagesUntil(fresh, acc("0.3 0.2 9.81"), true), 0);
    EXPECT_EQ(messagesUntil(fresh, acc("9.81 0 -0.5"), true), 6);
    // Entries that hold no reading, and numbers that are none, leave the value as it was: however
    // often they come, a lying robot stays fallen and an upright one upright.
    std::vector<std::string> entries = {"(ACC (n torso) (a 0 9.81))", "(ACC (n torso))",
                                        "(ACC (n torso) (a 0 9.81 (x)))"};
    for (char const* none : noNumbers)
        entries.push_back(acc((std::string("0 0 ") + none).c_str()));
    for (std::string const& entry : entries) {
        WorldModel lying, upright;
        ASSERT_EQ(messagesUntil(lying, acc("0 9.81 0"), true), 7);
        EXPECT_EQ(messagesUntil(lying, entry, false), 0) << entry;
        EXPECT_EQ(messagesUntil(upright, entry, true), 0) << entry;
    }
    // A huge reading counts as a bounded one: the robot lying again shows within a few readings.
    fresh.update(acc("0 0 3e38"));
    EXPECT_FALSE(fresh.isFallen());
    EXPECT_LE(messagesUntil(fresh, acc("0 9.81 0"), true), 30);
}

TEST_F(WorldModelTest, FallenOnlyOnceTheRobotHasComeToRest) {
    WorldModel wm;
    // Falling: the torso already lies, but still turns at 300 degrees a second.
    EXPECT_EQ(messagesUntil(wm, "(GYR (n torso) (rt 120 -250 110))" + acc("0 9.81 0"), true), 0);
    // At rest: the smoothed rate drops below 50 degrees a second.
    EXPECT_EQ(messagesUntil(wm, "(GYR (n torso) (rt 0.5 -0.3 0.2))", true), 9);
    // Rates too large to square, and numbers that are none, leave the smoothed rate as it was, however
    // often they come: a robot lying at rest stays fallen, and one lying but still turning is not
    // fallen (an upright robot is not fallen whatever the gyroscope reads).
    std::vector<std::string> rates = {"1e30"};
    rates.insert(rates.end(), std::begin(noNumbers), std::end(noNumbers));
    for (std::string const& rate : rates) {
        std::string const entry = "(GYR (n torso) (rt " + rate + " 0 0))";
        WorldModel resting, turning;
        ASSERT_EQ(messagesUntil(resting, acc("0 9.81 0"), true), 7);
        ASSERT_EQ(messagesUntil(turning, "(GYR (n torso) (rt 120 -250 110))" + acc("0 9.81 0"), true), 0);
        EXPECT_EQ(messagesUntil(resting, entry, false), 0) << entry;
        EXPECT_EQ(messagesUntil(turning, entry, true), 0) << entry;
    }
    wm.update("(GYR (n torso) (rt 1e18 0 0))");
    EXPECT_FALSE(wm.isFallen());
    EXPECT_EQ(messagesUntil(wm, "(GYR (n torso) (rt 0 0 0))", true), 7);
}

TEST_F(WorldModelTest, LandmarkCountDecidesTheSharedFlagAndBodyDirection) {
    seefixture::Field const field = seefixture::shippedField();
    seefixture::Pose const pose{-3, 2, 0.5, 0.4, 30};
    WorldModel wm;
    EXPECT_EQ(wm.getSelf()->getBodyDirection(), 0.0f);
    wm.update(seefixture::message(1, pose, seefixture::seeBlock(pose, field, {0})));
    EXPECT_FALSE(Share::bodyDir);
    EXPECT_EQ(wm.getSelf()->getBodyDirection(), 0.0f);
    EXPECT_EQ(wm.getSelf()->getPolarPosition(), math::Vector3<float>(0, 0, 0));

    wm.update(seefixture::message(2, pose, seefixture::seeBlock(pose, field, {0, 5})));
    EXPECT_TRUE(Share::bodyDir);
    EXPECT_EQ(wm.getFlagsVisionSize(), 2u);
    EXPECT_NEAR(wm.getSelf()->getBodyDirection(), 0.5 * 180 / M_PI, 1e-3);

    // No landmark: the flag stays, but no heading is measured, so the body direction is kept (taken
    // from a heading of 0 it would be minus the neck pan, -30).
    wm.update(seefixture::message(3, pose, "(See)"));
    EXPECT_TRUE(Share::bodyDir);
    EXPECT_EQ(wm.getXY(), 0.0f);
    EXPECT_EQ(wm.getFlagsVisionSize(), 2u);
    EXPECT_NEAR(wm.getSelf()->getBodyDirection(), 0.5 * 180 / M_PI, 1e-3);
    EXPECT_EQ(wm.getSelf()->getPolarPosition(), Self::lastPosition);
}

TEST_F(WorldModelTest, BodyDirectionRemovesTheNeckPan) {
    // Camera heading 3.0 rad with a neck pan of -20 degrees: 3.349 rad, brought to -2.934.
    seefixture::Field const field = seefixture::shippedField();
    seefixture::Pose const pose{1, -2, 3.0 + 20 * M_PI / 180, 0.5, -20};
    WorldModel wm;
    wm.update(seefixture::message(1, pose, seefixture::seeBlock(pose, field, {0, 1, 4})));
    EXPECT_NEAR(wm.getXY(), 3.0, 1e-5);
    EXPECT_NEAR(wm.getSelf()->getBodyDirection(), -168.11, 0.01);
    EXPECT_NEAR(wm.getSelf()->getPolarPosition().x, 3.0, 1e-5);
}

TEST_F(WorldModelTest, BodyDirectionConstantsAreTheSingleOnes) {
    // Degrees to radians by the float 0.017453292 and back by the float 57.295776 (not the
    // float nearest to 180/pi, 57.29578), both in single precision: exact to the bit.
    seefixture::Field const field = seefixture::shippedField();
    double const pans[] = {-91.7, -45.3, -20, -0.4, 7.25, 33.3, 60.1, 89.9};
    double const headings[] = {-3.1, -2.2, -1, -0.3, 0.2, 0.9, 1.7, 2.6, 3.0};
    int otherDegrees = 0, otherRadians = 0;
    for (double pan : pans) {
        for (double heading : headings) {
            seefixture::Pose const pose{-4, 1.5, heading, 0.5, pan};
            WorldModel wm;
            wm.update(seefixture::message(1, pose, seefixture::seeBlock(pose, field, {0, 3, 4, 7})));
            float const h = wm.getXY();
            float const a = static_cast<float>(pan);
            float const expected = math::normalizeAngle(h - a * 0.017453292f) * 57.295776f;
            EXPECT_EQ(wm.getSelf()->getBodyDirection(), expected) << pan << " " << heading;
            otherDegrees += expected != math::normalizeAngle(h - a * 0.017453292f) * static_cast<float>(180 / M_PI);
            otherRadians += expected != static_cast<float>(math::normalizeAngle(static_cast<float>(h - a * (M_PI / 180))) *
                                                           (180 / M_PI));
        }
    }
    // The table tells these constants from the nearby ones.
    EXPECT_GT(otherDegrees, 10);
    EXPECT_GT(otherRadians, 10);
}

TEST_F(WorldModelTest, BallSighting) {
    seefixture::Field const field = seefixture::shippedField();
    WorldModel wm;
    Ball const& ball = *wm.getBall();
    EXPECT_EQ(ball.getPositionCount(), 0);
    wm.update("(See (F1L (pol 3 0 0)))");
    wm.update("(See)");
    EXPECT_EQ(ball.getPositionCount(), 2);
    EXPECT_EQ(ball.getRadius(), 0.0f);

    // Robot at (1, 1) facing +y, ball two metres ahead.
    seefixture::Pose const pose{1, 1, M_PI / 2, 0, 0};
    wm.update(seefixture::message(1, pose, seefixture::seeBlock(pose, field, seefixture::allLandmarks(), 1, 3, 0)));
    EXPECT_EQ(ball.getPositionCount(), 0);
    EXPECT_EQ(ball.getRadius(), 0.042f);
    EXPECT_NEAR(ball.getPosition().x, 1, 0.02);
    EXPECT_NEAR(ball.getPosition().y, 3, 0.02);
    EXPECT_EQ(ball.getPosition().z, 0);

    // Fewer than two landmarks measure no heading: the ball is placed from the last estimate by the
    // body direction kept from before (facing +y) and the head's pan of this message.
    math::Vector3<float> const last = Self::lastPosition;
    wm.update("(See (F1L (pol 3 0 0)) (B (pol 2 90 0)))");
    EXPECT_NEAR(ball.getPosition().x, last.x - 2, 1e-4);
    EXPECT_NEAR(ball.getPosition().y, last.y, 1e-4);
    wm.update("(HJ (n hj1) (ax 30))(See (B (pol 2 0 0)))");
    EXPECT_NEAR(ball.getPosition().x, last.x - 1, 1e-4);
    EXPECT_NEAR(ball.getPosition().y, last.y + std::sqrt(3.0), 1e-4);
    // Blocks without any landmark right after a headed one keep its body direction, and the ball
    // in each of them is placed by it.
    wm.update(seefixture::message(2, pose, seefixture::seeBlock(pose, field, seefixture::allLandmarks(), 1, 3, 0)));
    math::Vector3<float> const again = Self::lastPosition;
    for (int block = 0; block < 3; ++block) {
        wm.update("(HJ (n hj1) (ax 30))(See (B (pol 2 0 0)))");
        EXPECT_NEAR(ball.getPosition().x, again.x - 1, 1e-4) << block;
        EXPECT_NEAR(ball.getPosition().y, again.y + std::sqrt(3.0), 1e-4) << block;
    }
    EXPECT_NEAR(wm.getSelf()->getBodyDirection(), 90, 1e-3);
    // Straight below the camera: elevation -pi/2; so too when the ball is just off the camera
    // with no height at all.
    wm.update("(See (B (pol 0.5 0 -90)))");
    EXPECT_NEAR(ball.getPosition().z, last.z - 0.5, 1e-6);
    wm.update("(See (B (pol 0.00005 0 0)))");
    EXPECT_NEAR(ball.getPosition().z, last.z - 0.00005, 1e-7);
}

TEST_F(WorldModelTest, MalformedVisionEntriesStop) {
    struct Case {
        char const* see;
        char const* failure;
    } const cases[] = {
        {"(See (F1L (pol 1 2 3) (pol 1 2 3)))", "UpdateVision:31 'polExp.size\\(\\) == 1' FAILED!"},
        {"(See (G2R (dist 3)))", "UpdateVision:87 'polExp.size\\(\\) == 1' FAILED!"},
        {"(See (F1R (pol 1 2 (3))))", "tmp != NULL"},
        {"(See (B (pol 1 2 3)) (B (pol 1 2 3)))", "Update:43 'balls.size\\(\\) == 1' FAILED!"},
        {"(See (B))", "Update:47 'polExp.size\\(\\) == 1' FAILED!"},
    };
    for (Case const& c : cases) {
        EXPECT_EXIT(
            {
                dup2(2, 1);
                WorldModel wm;
                wm.update(c.see);
            },
            stopped, c.failure)
            << c.see;
    }
}

TEST_F(WorldModelTest, FlagAccessIsChecked) {
    WorldModel wm;
    EXPECT_DEATH(wm.getFlag(F1L), "flags.size\\(\\) == 8");
    wm.update("(See (F1L (pol 3 0 0)))");
    ASSERT_EQ(wm.getFlags().size(), 8u);
    EXPECT_EQ(wm.getFlag(G2R)->getPosition(), math::Vector3<float>(15, -1.05f, 0));
    EXPECT_DEATH(wm.getFlag(static_cast<FlagType>(8)), "< 8");
}

// Messages of the log test; the last one does not close.
char const* const logged[] = {
    "(time (now 1.5))(GS (t 0.00) (pm BeforeKickOff))",
    "",
    "(time (now 2))(GS (t 12.25) (pm PlayOn))(See (F1L (pol 3 0 0)))",
    "(HJ (n hj1) (ax -20))(See (F1L (pol 10 0 0)) (F1R (pol 10 90 0)))",
    "(time (now 3))",
    "(time (now 4)",
};

// The debug log and the record, captured in a child process so that the streams it
// registers stay out of this process; streams that other tests left under those names are
// put aside first.
TEST_F(WorldModelTest, CycleLineAndRecord) {
    testsupport::TempFolder const dir("velmor-world");
    ASSERT_FALSE(dir.path.empty());
    std::string const main = dir.file("main.log");
    std::string const off = dir.file("main.off");
    EXPECT_EXIT(
        {
            worldtest::StreamsAside aside({"Main", "MainOff"});
            Logger logger;
            logger.add("Main", new LogFile(main, nullptr), false);
            logger.add("MainOff", new LogFile(off, nullptr), false);
            WorldModel wm;
            for (char const* m : logged) {
                // In replay mode nothing is recorded.
                bool const replay = std::string(m) == "(time (now 3))";
                Config()["ServerInitialize"]["Server"].add("OfflinePlaying", replay ? "True" : "false");
                wm.update(m);
            }
        },
        stopped, "i < value.length\\(\\)");

    // The same messages here, with no stream registered, give the values the lines carry.
    worldtest::StreamsAside aside({"Main", "MainOff"});
    WorldModel wm;
    worldtest::prepare();
    for (int i = 0; i < 4; ++i)
        wm.update(logged[i]);
    std::ostringstream values;
    values << "Torvik pos: " << wm.getSelf()->getPosition() << "\nlast pos 8 : (0, 0, 0)\nBodyDirection: "
           << wm.getSelf()->getBodyDirection() << "\n";
    EXPECT_GT(std::fabs(wm.getSelf()->getBodyDirection()), 1);

    std::string const cycle = "\t---------------------------------------- Cycle: ";
    std::string const tail = " ---------------------------------------\tPlayModeT: ";
    EXPECT_EQ(readFile(main), "\nTime: 1.5" + cycle + "0" + tail + "0\n" +
                                  "\nTime: 1.5" + cycle + "0" + tail + "0\n" +
                                  "BodyDirection: 0\n\nTime: 2" + cycle + "12.25" + tail + "3\n" +
                                  values.str() + "\nTime: 2" + cycle + "12.25" + tail + "3\n" +
                                  "\nTime: 3" + cycle + "12.25" + tail + "3\n");
    EXPECT_EQ(readFile(off), std::string(logged[0]) + "\n\n" + logged[2] + "\n" + logged[3] + "\n" + logged[5] + "\n");
}

}  // namespace
