/*
 * Checks the values a hinge joint holds after construction, copying and angle updates, and how two
 * joints are compared. Velocity is the part with state behind it: it comes from the angle already
 * stored, so the order of the calls in that test decides the expected numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "World/Joint.h"

namespace {
math::Vector3<float> v(float x, float y, float z) { return math::Vector3<float>(x, y, z); }
}

TEST(HingeJoint, ConstructorsGiveDefinedValues)
{
    HingeJoint unnamed;
    EXPECT_EQ("", unnamed.getJointName());
    EXPECT_EQ(0.0f, unnamed.getJointAlphaValue());
    EXPECT_EQ(0.0f, unnamed.getRadius());

    HingeJoint named("lle3", 12.5f);
    EXPECT_EQ("lle3", named.getJointName());
    EXPECT_EQ(12.5f, named.getJointAlphaValue());
    EXPECT_EQ(0.0f, named.getRadius());
    EXPECT_EQ(v(0, 0, 0), named.getLength());
    EXPECT_EQ(v(0, 0, 0), named.getVelocity());
    EXPECT_EQ(0.0f, named.getMass());
}

TEST(HingeJoint, CopiesKeepEveryValue)
{
    // Every field gets a value different from its default and from the other fields, so one that a
    // copy skips or mixes up shows.
    HingeJoint joint("rae2", -7.25f);
    joint.setRadius(0.5f);
    joint.setLength(v(1, 2, 3));
    joint.setInertia(v(4, 5, 6));
    joint.setExternalForce(v(7, 8, 9));
    joint.setPosition(v(-1, -2, -3));
    joint.setVelocity(v(0.25f, 0, 0));
    joint.setAcceleration(v(0, 1, 0));
    joint.setMass(2.5f);
    joint.setMu(0.75f);

    HingeJoint byReference(joint);
    HingeJoint byPointer(&joint);
    HingeJoint assigned;
    assigned = joint;
    for (HingeJoint const* copy : {&byReference, &byPointer, &assigned}) {
        EXPECT_EQ("rae2", copy->getJointName());
        EXPECT_EQ(-7.25f, copy->getJointAlphaValue());
        EXPECT_EQ(0.5f, copy->getRadius());
        EXPECT_EQ(v(1, 2, 3), copy->getLength());
        EXPECT_EQ(v(4, 5, 6), copy->getInertia());
        EXPECT_EQ(v(7, 8, 9), copy->getExternalForce());
        EXPECT_EQ(v(-1, -2, -3), copy->getPosition());
        EXPECT_EQ(v(0.25f, 0, 0), copy->getVelocity());
        EXPECT_EQ(v(0, 1, 0), copy->getAcceleration());
        EXPECT_EQ(2.5f, copy->getMass());
        EXPECT_EQ(0.75f, copy->getMu());
    }
    // A copy owns its name: renaming it must leave the source joint alone.
    byReference.setJointName("changed");
    EXPECT_EQ("rae2", joint.getJointName());
}

TEST(HingeJoint, AngleAndVelocity)
{
    HingeJoint joint("he1", 10);
    // The velocity's x is the angle change over the time step: (12 - 10) / 0.5 = 4. Repeating the
    // call with the same angle then gives 0.
    joint.setJointAlphaValueAndVelocity(12, 0.5f);
    EXPECT_EQ(12.0f, joint.getJointAlphaValue());
    EXPECT_EQ(v(4, 0, 0), joint.getVelocity());
    joint.setJointAlphaValueAndVelocity(12, 0.5f);
    EXPECT_EQ(v(0, 0, 0), joint.getVelocity());

    // A time step of 0 stores the angle and a velocity of 0, not a division by zero.
    joint.setJointAlphaValueAndVelocity(20, 0);
    EXPECT_EQ(20.0f, joint.getJointAlphaValue());
    EXPECT_EQ(v(0, 0, 0), joint.getVelocity());

    // Starts from the 20 stored by the zero step: (21 - 20) / 0.5 = 2. The plain setter then moves
    // the angle to 30 but leaves that velocity of 2 in place.
    joint.setJointAlphaValueAndVelocity(21, 0.5f);
    joint.setJointAlphaValue(30);
    EXPECT_EQ(30.0f, joint.getJointAlphaValue());
    EXPECT_EQ(v(2, 0, 0), joint.getVelocity());
}

TEST(HingeJoint, IsEqualIsStrict)
{
    // Comparisons with NaN are false, so a NaN angle or tolerance must come out as not equal.
    float const nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float a;
        float b;
        float tolerance;
        bool equal;
    } const cases[] = {
        {10, 10.05f, 0.1f, true},
        {0, 0.1f, 0.1f, false},      // a difference equal to the tolerance
        {5, 5, 0, false},            // nothing is equal at tolerance 0
        {5, 4.95f, 0.1f, true},
        {nan, 0, 1, false},
        {0, 0, nan, false},
    };
    for (Case const& c : cases) {
        HingeJoint a("rle1", c.a);
        // The names differ on purpose: only the angles count, so 10 and 10.05 are equal at
        // tolerance 0.1.
        HingeJoint b("other name", c.b);
        EXPECT_EQ(c.equal, a.isequal(b, c.tolerance)) << c.a << " " << c.b << " " << c.tolerance;
        EXPECT_EQ(c.equal, a.isequal(&b, c.tolerance));
    }
}
