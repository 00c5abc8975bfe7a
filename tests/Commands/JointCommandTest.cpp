#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "Commands/JointCommand.h"

namespace {
struct LawCase {
    char const* measuredName;
    float current;
    float target;
    float velocity;
    float precision;
    float expected;
};

// Runs the controller on a joint command that holds a measured joint of the given name.
float commandValue(LawCase const& c)
{
    HingeJointCommand command("rae1", HingeJoint(c.measuredName, c.current));
    command.setJointTargetAlphaAndVelocityValue(c.target, c.velocity, c.precision);
    command.setJointCommandAlphaValue(0.0f);
    return command.getJointCommandAlphaValue();
}
}

TEST(HingeJointCommand, ControlLaw)
{
    float const inf = std::numeric_limits<float>::infinity();
    float const nan = std::numeric_limits<float>::quiet_NaN();
    LawCase const cases[] = {
        {"rae1", 0, 10, 2, 0.1f, 0x1.becde4p+0f},       // full speed, 2 degrees per cycle: 1.74533
        {"rae1", 10, 0, 2, 0.1f, -0x1.becde4p+0f},      // -1.74533
        {"rae1", 0, 2, 2, 0.1f, 0x1.becde4p-1f},        // below the 3 degree threshold: 0.872665
        {"rae1", 0, 4, 5, 0.1f, 0x1.becde4p+0f},        // above 3, below the velocity: proportional
        {"rae1", 0, 5, 5, 0.1f, 0x1.1740b0p+2f},        // at the threshold: full speed, 4.36332
        {"rae1", 0, 5, 0, 0.1f, 0x1.becde4p-1f},        // velocity floor 1.0
        {"rae1", 0, -3, 0.005f, 0.1f, -0x1.becde6p-1f}, // -0.872665, one unit off the positive case
        {"rae1", 0, 5, -2, 0.1f, 0x1.becde4p-1f},
        {"rae1", 0, 5, 0.01f, 0.1f, 0x1.becde4p-1f},    // the float 0.01 lies below the double 0.01
        {"rae1", 0, 0.05f, 1, 0.1f, 0},                 // inside the dead band
        {"rae1", 0, 0.1f, 1, 0.1f, 0x1.657184p-5f},     // at the precision: 0.0436332
        {"rae1", 0, 0, 7, 0.1f, 0},
        {"lle5", 0, 0.2f, 1, 0.1f, 0},                  // ankle dead band
        {"rle6", 0, -0.2f, 1, 0.1f, 0},
        {"rle4", 0, 0.2f, 1, 0.1f, 0x1.657184p-4f},     // not an ankle: 0.0872665
        {"lle5", 0, 0.3f, 1, 0.1f, 0x1.0c1524p-3f},     // the float 0.3 is not below the double 0.3: 0.1309
        {"lle5", 0, 4, 5, 0.1f, 0x1.becde4p+0f},        // the ankle band only below 0.3
        // No velocity that is not a finite number: the joint stands still.
        {"rae1", inf, 0, 2, 0.1f, 0},                   // full speed would be inf / inf
        {"rae1", -inf, 10, 2, 0.1f, 0},
        {"rae1", 0, inf, 2, 0.1f, 0},
        {"rae1", nan, 10, 2, 0.1f, 0},
        {"rae1", 0, nan, 2, 0.1f, 0},
        {"rae1", -3e38f, 3e38f, 2, 0.1f, 0},            // a difference beyond single precision
        {"rae1", 0, 10, inf, 0.1f, 0x1.1740b0p+2f},     // no full speed for an endless velocity: proportional
        {"rae1", 0, 10, nan, 0.1f, 0x1.1740b0p+2f},
        {"rae1", 0, 10, 2, nan, 0x1.becde4p+0f},
    };
    for (LawCase const& c : cases)
        EXPECT_EQ(c.expected, commandValue(c))
            << c.measuredName << " c " << c.current << " t " << c.target << " v " << c.velocity;
}

TEST(MasterCommand, LawsBesideTheOneInUse)
{
    MasterCommand law;
    HingeJoint arm("rae1", 0);
    HingeJoint ankle("rle5", 0);
    // The law proper has no velocity floor: a velocity of 0 at full speed gives 0.
    EXPECT_EQ(0.0f, law.getChangesCommand1(0, 5, 0, arm, 0.1f, 0));
    EXPECT_EQ(0x1.becde4p-1f, law.getChangesCommand(0, 5, 0, arm, 0.1f, 0));

    // The alternative law: full speed and ankle band as above, then the part of the difference that the
    // previous value (rad/s) leaves uncovered, halved on the ankles.
    struct Case {
        HingeJoint const& joint;
        float target;
        float velocity;
        float last;
        float expected;
    } const cases[] = {
        {arm, 10, 2, 5, 0x1.becde4p+0f},        // full speed, whatever the previous value
        {arm, 10, 0, 0, 0x1.becde4p-1f},        // velocity floor 1.0
        {ankle, 0.2f, 1, -3, 0},                // ankle band
        {arm, 2, 2, 0.5f, 0x1.3ecde6p+0f},      // (2 - 0.5 * 1.1459156) / 1.1459156
        {ankle, 1, 2, 0, 0x1.becde4p-2f},       // halved on an ankle
        {arm, -0.5f, 2, -0.4f, 0},              // uncovered part below the precision
    };
    for (Case const& c : cases)
        EXPECT_EQ(c.expected, law.getChangesCommand2(0, c.target, c.velocity, c.joint, 0.1f, c.last))
            << c.joint.getJointName() << " t " << c.target << " last " << c.last;
    // The last full-speed result, of the floored velocity.
    EXPECT_EQ(0x1.becde4p-1f, law.getParametersChangesCommandValue());
}

TEST(HingeJointCommand, AnkleBandTestsTheMeasuredJointName)
{
    // Named "lle5" itself, but its measured joint was never set.
    HingeJointCommand command("lle5", 0.0f);
    command.setJointTargetAlphaAndVelocityValue(0.2f, 1, 0.1f);
    command.setJointCommandAlphaValue(0.0f);
    EXPECT_EQ(0x1.657184p-4f, command.getJointCommandAlphaValue());
    command.setHingeJoint(HingeJoint("lle5", 0));
    command.setJointCommandAlphaValue(0.0f);
    EXPECT_EQ(0.0f, command.getJointCommandAlphaValue());
}

TEST(HingeJointCommand, FullSpeedResultIsKept)
{
    HingeJointCommand command("rae1", 0.0f);
    command.setJointTargetAlphaAndVelocityValue(10, 2, 0.1f);
    command.setJointCommandAlphaValue(0.0f);
    EXPECT_EQ(0x1.becde4p+0f, command.getParametersChangesCommandValue());
    command.setJointTargetAlphaAndVelocityValue(1, 2, 0.1f);
    command.setJointCommandAlphaValue(0.0f);
    EXPECT_NE(0x1.becde4p+0f, command.getJointCommandAlphaValue());
    EXPECT_EQ(0x1.becde4p+0f, command.getParametersChangesCommandValue());
}

TEST(HingeJointCommand, LastValueOnlyBecomesTheCurrentVelocity)
{
    HingeJointCommand a("rae1", 0.0f);
    a.setJointTargetAlphaAndVelocityValue(2, 2, 0.1f);
    HingeJointCommand b(a);
    b.setJointTargetAlphaAndVelocityValue(2, 2, 0.1f);
    a.setJointCommandAlphaValue(0.7f);
    b.setJointCommandAlphaValue();
    EXPECT_EQ(0.7f, a.getJointCurrentVelocity());
    EXPECT_EQ(0.0f, b.getJointCurrentVelocity());
    EXPECT_EQ(a.getJointCommandAlphaValue(), b.getJointCommandAlphaValue());
}

TEST(HingeJointCommand, ConstructorsAndCopy)
{
    HingeJointCommand blank;
    EXPECT_EQ("", blank.getJointName());
    EXPECT_EQ(0.0f, blank.getJointCurrentAlphaValue());
    EXPECT_EQ(0.0f, blank.getJointTargetAlphaValue());
    EXPECT_EQ(0.0f, blank.getJointCommandAlphaValue());
    EXPECT_EQ(0.0f, blank.getJointCurrentVelocity());
    EXPECT_EQ(0.0f, blank.getParametersChangesCommandValue());
    // The default precision 0.1 keeps a 0.05 difference in the dead band.
    blank.setJointTargetAlphaValue(0.05f);
    blank.setJointCommandAlphaValue(0.0f);
    EXPECT_EQ(0.0f, blank.getJointCommandAlphaValue());

    HingeJointCommand named("he2", -10.0f);
    EXPECT_EQ("he2", named.getJointName());
    EXPECT_EQ(-10.0f, named.getJointCurrentAlphaValue());
    EXPECT_EQ("", named.getHingeJoint().getJointName());

    HingeJointCommand measured("rae3", HingeJoint("rae3", 33));
    EXPECT_EQ(33.0f, measured.getJointCurrentAlphaValue());
    EXPECT_EQ("rae3", measured.getHingeJoint().getJointName());
    measured.setJointTargetAlphaAndVelocityValue(40, 3, 0.5f);
    measured.setJointCommandAlphaValue(0.0f);

    HingeJointCommand copy(measured);
    EXPECT_EQ("rae3", copy.getJointName());
    EXPECT_EQ(33.0f, copy.getJointCurrentAlphaValue());
    EXPECT_EQ(40.0f, copy.getJointTargetAlphaValue());
    EXPECT_EQ(3.0f, copy.getJointVelocityValue());
    EXPECT_EQ(measured.getJointCommandAlphaValue(), copy.getJointCommandAlphaValue());
    EXPECT_EQ(33.0f, copy.getHingeJoint().getJointAlphaValue());
    EXPECT_EQ("rae3", copy.getHingeJoint().getJointName());

    // Precision and current velocity are not copied; assignment takes everything.
    measured.setJointTargetAlphaAndVelocityValue(0.05f, 1, 0.01f);
    measured.setJointCurrentAlphaValue(0);
    measured.setJointCommandAlphaValue(0.7f);
    HingeJointCommand copied(measured);
    HingeJointCommand assigned;
    assigned = measured;
    copied.setJointCommandAlphaValue();
    assigned.setJointCommandAlphaValue();
    EXPECT_EQ(0.0f, copied.getJointCommandAlphaValue());
    EXPECT_EQ(0.0f, copied.getJointCurrentVelocity());
    EXPECT_NE(0.0f, assigned.getJointCommandAlphaValue());
    EXPECT_EQ(0.7f, assigned.getJointCurrentVelocity());
}
