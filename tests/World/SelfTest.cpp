/*
 * Checks what a Self carries over when it is built from a pointer to another, and what all
 * instances have in common. The first test fills a source, copies it through both pointer forms
 * and then changes each copy to prove that the bodies are separate. The second writes the last
 * position through one object and reads it through another.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "World/Body.h"
#include "World/Self.h"

namespace {

math::Vector3<float> const zero(0, 0, 0);

TEST(SelfTest, SnapshotsCopyTheBodyDeeplyAndNothingElse) {
    static_assert(!std::is_copy_constructible<Self>::value, "a Self owns its body");
    static_assert(!std::is_copy_assignable<Self>::value, "a Self owns its body");

    Self self(math::Vector3<float>(1, 2, 3), math::Vector3<float>(4, 5, 6), math::Vector3<float>(7, 8, 9), 1.5f,
              0.25f);
    EXPECT_EQ(self.getLastCommand(), nullptr);
    EXPECT_EQ(self.getBodyDirection(), 0.0f);
    EXPECT_EQ(self.getPolarPosition(), zero);
    EXPECT_EQ(self.getGyroRate(), zero);
    // These values differ from what a new Self holds, so a copy that skips the body, or one that
    // wrongly takes the polar position or gyro rate, shows up below.
    self.getBody()->getLeftLeg().getHingeJoint(3).setJointAlphaValue(-40);
    self.getBody()->getRightLeg().setFRPForce(math::Vector3<float>(1, 1, 20));
    self.setPolarPosition(math::Vector3<float>(0.5f, 0, 0));
    self.setGyroRate(math::Vector3<float>(1, -1, 2));
    self.setBodyDirection(45);

    Self const* constSource = &self;
    // A const and a non-const source pointer are both tried, since each could select a different
    // constructor.
    for (Self* copy : {new Self(constSource), new Self(&self)}) {
        EXPECT_EQ(copy->getPosition(), math::Vector3<float>(1, 2, 3));
        EXPECT_EQ(copy->getVelocity(), math::Vector3<float>(4, 5, 6));
        EXPECT_EQ(copy->getAcceleration(), math::Vector3<float>(7, 8, 9));
        EXPECT_EQ(copy->getMass(), 1.5f);
        EXPECT_EQ(copy->getMu(), 0.25f);
        EXPECT_EQ(copy->getPolarPosition(), zero);
        EXPECT_EQ(copy->getGyroRate(), zero);
        ASSERT_NE(copy->getBody(), self.getBody());
        EXPECT_EQ(copy->getBody()->getLeftLeg().getHingeJoint(3).getJointAlphaValue(), -40.0f);
        EXPECT_EQ(copy->getBody()->getRightLeg().getFRPForce(), math::Vector3<float>(1, 1, 20));
        // Changing the copy and deleting it must leave the source's joint at -40, which is read
        // again after the loop.
        copy->getBody()->getLeftLeg().getHingeJoint(3).setJointAlphaValue(10);
        delete copy;
    }
    EXPECT_EQ(self.getBody()->getLeftLeg().getHingeJoint(3).getJointAlphaValue(), -40.0f);
}

TEST(SelfTest, LastPositionIsSharedByEverySelf) {
    Self a(zero, zero, zero, 0, 0);
    Self b(zero, zero, zero, 0, 0);
    // The value is static and outlives this test, so it is saved here and put back at the end for
    // tests that run later.
    math::Vector3<float> const before = Self::lastPosition;
    a.setLastPosition(math::Vector3<float>(-4, 2.5f, 0.4f));
    EXPECT_EQ(b.getLastPosition(), math::Vector3<float>(-4, 2.5f, 0.4f));
    b.setLastPosition(before);
}

}  // namespace
