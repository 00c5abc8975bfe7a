/*
 * Checks the ball, the player, the limbs and the Body that holds a head, two arms and two legs.
 * Joints are reached by index or by a named getter, and an index out of range reads joint 0 but
 * writes nothing. Most cases concern what a copy carries along: joints, side, force values and
 * mass are treated differently by copy constructors, assignment, the pointer copy and the setters
 * of Body. The last table fixes the rules by which two bodies count as the same pose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "World/Ball.h"
#include "World/Body.h"
#include "World/Player.h"

namespace {
math::Vector3<float> v(float x, float y, float z) { return math::Vector3<float>(x, y, z); }

// Reads names in index order. The bound must match the four joints of an arm, since an index
// beyond them would quietly repeat joint 0.
std::vector<std::string> armNames(Arm const& arm)
{
    std::vector<std::string> names;
    for (unsigned int i = 0; i < 4; ++i)
        names.push_back(arm.getHingeJoint(i).getJointName());
    return names;
}

std::vector<std::string> legNames(Leg const& leg)
{
    std::vector<std::string> names;
    for (unsigned int i = 0; i < 6; ++i)
        names.push_back(leg.getHingeJoint(i).getJointName());
    return names;
}

using Names = std::vector<std::string>;
}

TEST(FieldObjects, UnsetFieldsStartAtZero)
{
    Ball ball(v(1, 2, 3), v(0, 0, 0), v(0, 0, 0), 0.5f, 0.25f, 0.04f);
    EXPECT_EQ(v(1, 2, 3), ball.getPosition());
    EXPECT_EQ(0.5f, ball.getMass());
    EXPECT_EQ(0.25f, ball.getMu());
    EXPECT_EQ(0.04f, ball.getRadius());
    // The position count and the player's number below are not constructor arguments, so they show
    // the initial values.
    EXPECT_EQ(0, ball.getPositionCount());
    Player player(v(0, 0, 0), v(0, 0, 0), v(0, 0, 0), 0, 0);
    EXPECT_EQ(0, player.getUnum());
}

TEST(Limbs, NamesBySide)
{
    // Body gives each limb its side, and the joint names follow from it; the head has no side.
    Body body;
    EXPECT_EQ("he1", body.getHead().getHingeJoint(0).getJointName());
    EXPECT_EQ("he2", body.getHead().getHingeJoint(1).getJointName());
    EXPECT_EQ((Names{"rae1", "rae2", "rae3", "rae4"}), armNames(body.getRightArm()));
    EXPECT_EQ((Names{"lae1", "lae2", "lae3", "lae4"}), armNames(body.getLeftArm()));
    EXPECT_EQ((Names{"rle1", "rle2", "rle3", "rle4", "rle5", "rle6"}), legNames(body.getRightLeg()));
    EXPECT_EQ((Names{"lle1", "lle2", "lle3", "lle4", "lle5", "lle6"}), legNames(body.getLeftLeg()));
    EXPECT_EQ(SIDE_NONE, body.getHead().getSide());
    EXPECT_EQ(SIDE_RIGHT, body.getRightArm().getSide());
    EXPECT_EQ(SIDE_LEFT, body.getLeftLeg().getSide());

    // Every side but 2 gets the prefix "l".
    EXPECT_EQ((Names{"lae1", "lae2", "lae3", "lae4"}), armNames(Arm(SIDE_NONE)));
    EXPECT_EQ((Names{"lle1", "lle2", "lle3", "lle4", "lle5", "lle6"}), legNames(Leg(SIDE_NONE)));

    // Default limbs: side 0, unnamed joints at angle 0.
    Leg leg;
    EXPECT_EQ(SIDE_NONE, leg.getSide());
    // Six empty names, one for each joint.
    EXPECT_EQ(Names(6, ""), legNames(leg));
    EXPECT_EQ(0.0f, leg.getHingeJoint(5).getJointAlphaValue());
}

TEST(Limbs, IndexOutOfRangeGivesJointZeroAndSetsNothing)
{
    Head head(SIDE_NONE);
    Arm arm(SIDE_RIGHT);
    Leg leg(SIDE_LEFT);
    // Compares addresses, so the fallback must be joint 0 itself and not a copy. The first index
    // out of range is 2 for the head, 4 for an arm and 6 for a leg.
    EXPECT_EQ(&head.getHingeJoint(0), &head.getHingeJoint(2));
    EXPECT_EQ(&arm.getHingeJoint(0), &arm.getHingeJoint(4));
    EXPECT_EQ(&leg.getHingeJoint(0), &leg.getHingeJoint(6));
    EXPECT_EQ(&leg.getHingeJoint(0), &leg.getHingeJoint(1000));
    // Index 5 is the last valid one, so it must not fall back.
    EXPECT_EQ(&leg.getHingeJoint(5), &leg.getFootY());

    HingeJoint replacement("xx", 45);
    head.setHingeJoint(2, replacement);
    arm.setHingeJoint(4, replacement);
    leg.setHingeJoint(6, replacement);
    // The setters don't share the getters' fallback: if they did, joint 0 would now be called xx
    // and stand at 45.
    EXPECT_EQ("he1", head.getHingeJoint(0).getJointName());
    EXPECT_EQ("rae1", arm.getHingeJoint(0).getJointName());
    EXPECT_EQ("lle1", leg.getHingeJoint(0).getJointName());
    for (unsigned int i = 0; i < 6; ++i)
        EXPECT_EQ(0.0f, leg.getHingeJoint(i).getJointAlphaValue());
}

TEST(Limbs, CopyRules)
{
    Leg leg(SIDE_RIGHT);
    leg.getKnee().setJointAlphaValue(-40);
    leg.setFRPForce(v(1, 2, 3));
    leg.setFRPContactPoint(v(0.01f, -0.02f, 0));
    leg.setMass(3);

    Leg byReference(leg);
    Leg assigned;
    assigned = leg;
    // For a leg, the copy constructor and assignment both carry everything: joints, side, force,
    // contact point and mass.
    for (Leg const* copy : {&byReference, &assigned}) {
        EXPECT_EQ(-40.0f, copy->getKnee().getJointAlphaValue());
        EXPECT_EQ(v(1, 2, 3), copy->getFRPForce());
        EXPECT_EQ(v(0.01f, -0.02f, 0), copy->getFRPContactPoint());
        EXPECT_EQ(3.0f, copy->getMass());
        EXPECT_EQ(SIDE_RIGHT, copy->getSide());
    }

    // The pointer copy takes side and joints only.
    Leg byPointer(&leg);
    EXPECT_EQ(SIDE_RIGHT, byPointer.getSide());
    EXPECT_EQ(-40.0f, byPointer.getKnee().getJointAlphaValue());
    EXPECT_EQ("rle4", byPointer.getKnee().getJointName());
    EXPECT_EQ(v(0, 0, 0), byPointer.getFRPForce());
    EXPECT_EQ(v(0, 0, 0), byPointer.getFRPContactPoint());
    EXPECT_EQ(0.0f, byPointer.getMass());

    // Head and arm copies start their base values at 0.
    Arm arm(SIDE_LEFT);
    arm.getElbow().setJointAlphaValue(12);
    arm.setMass(4);
    Arm armCopy(arm);
    EXPECT_EQ(12.0f, armCopy.getElbow().getJointAlphaValue());
    EXPECT_EQ(0.0f, armCopy.getMass());
    Arm armAssigned;
    armAssigned = arm;
    // Assignment keeps the mass of 4 that the copy constructor above drops, so the two are not
    // interchangeable for an arm.
    EXPECT_EQ(4.0f, armAssigned.getMass());
}

TEST(Body, CopyIsDeep)
{
    Body body;
    body.getLeftLeg().getHipY().setJointAlphaValue(25);
    body.getRightArm().getShoulderX().setJointAlphaValue(-90);
    body.getHead().getNeckX().setJointAlphaValue(60);
    body.getRightLeg().setFRPForce(v(0, 0, 22));
    body.getLeftLeg().setFRPContactPoint(v(0.1f, 0.2f, 0));

    // Allocated with new so that the copy can be destroyed while the original is still in use.
    Body* copy = new Body(body);
    EXPECT_EQ(25.0f, copy->getLeftLeg().getHipY().getJointAlphaValue());
    EXPECT_EQ(-90.0f, copy->getRightArm().getShoulderX().getJointAlphaValue());
    EXPECT_EQ(60.0f, copy->getHead().getNeckX().getJointAlphaValue());
    EXPECT_EQ(v(0, 0, 22), copy->getRightLeg().getFRPForce());
    EXPECT_EQ(v(0.1f, 0.2f, 0), copy->getLeftLeg().getFRPContactPoint());

    // Shared limbs would show this -5 in the original as well.
    copy->getLeftLeg().getHipY().setJointAlphaValue(-5);
    EXPECT_EQ(25.0f, body.getLeftLeg().getHipY().getJointAlphaValue());
    delete copy;
    // Read once more after the delete, because a limb owned by both bodies would be gone by now.
    EXPECT_EQ(25.0f, body.getLeftLeg().getHipY().getJointAlphaValue());
}

TEST(Body, LimbSettersAssignJointsOnly)
{
    Body body;
    body.getLeftLeg().setFRPForce(v(5, 5, 5));
    body.getRightLeg().setFRPContactPoint(v(1, 1, 1));

    Leg right(SIDE_RIGHT);
    right.getHipX().setJointAlphaValue(7);
    right.setFRPForce(v(9, 9, 9));
    // Puts a right leg on the left side on purpose, to show what moves: the joints with their
    // names and angles do, while side and force stay those of the body's own leg. Joint names and
    // getSide can therefore disagree afterwards.
    body.setLeftLeg(right);
    EXPECT_EQ((Names{"rle1", "rle2", "rle3", "rle4", "rle5", "rle6"}), legNames(body.getLeftLeg()));
    EXPECT_EQ(7.0f, body.getLeftLeg().getHipX().getJointAlphaValue());
    EXPECT_EQ(SIDE_LEFT, body.getLeftLeg().getSide());
    EXPECT_EQ(v(5, 5, 5), body.getLeftLeg().getFRPForce());

    body.setRightLeg(right);
    // The force of 9 in the source is not taken over, and the contact point set earlier survives.
    EXPECT_EQ(v(0, 0, 0), body.getRightLeg().getFRPForce());
    EXPECT_EQ(v(1, 1, 1), body.getRightLeg().getFRPContactPoint());

    Head head(SIDE_LEFT);
    head.getNeckY().setJointAlphaValue(-20);
    head.setMass(1);
    body.setHead(head);
    EXPECT_EQ(-20.0f, body.getHead().getNeckY().getJointAlphaValue());
    // Neither the side nor the mass of the given head reaches the body.
    EXPECT_EQ(SIDE_NONE, body.getHead().getSide());
    EXPECT_EQ(0.0f, body.getHead().getMass());

    Arm left(SIDE_LEFT);
    left.getRotation().setJointAlphaValue(8);
    body.setRightArm(left);
    EXPECT_EQ((Names{"lae1", "lae2", "lae3", "lae4"}), armNames(body.getRightArm()));
    EXPECT_EQ(8.0f, body.getRightArm().getRotation().getJointAlphaValue());
    EXPECT_EQ(SIDE_RIGHT, body.getRightArm().getSide());
}

// Two bodies that differ in one joint by the given amount.
struct IsEqualCase {
    char const* what;
    int limb;  // 0 head, 1 right arm, 2 left arm, 3 right leg, 4 left leg
    // Index of the joint within its limb.
    unsigned int joint;
    // Angle given to the joint in one body while the other stays at 0.
    float difference;
    float tolerance;
    bool equal;
};

TEST(Body, IsEqualTable)
{
    // The comparison is strict, so a difference equal to the tolerance is unequal. The head is
    // ignored: even 50 at the neck passes. With a tolerance of exactly 0.1f, the foot joints 4 and
    // 5 are allowed anything below 0.5, so 0.49 passes and 0.5 fails, while the knee keeps the
    // 0.1. With 0.2 the foot has no such allowance and 0.3 fails.
    IsEqualCase const cases[] = {
        {"same pose", 1, 0, 0, 0.1f, true},
        {"neck only", 0, 0, 50, 0.1f, true},
        {"foot X under the ankle rule", 3, 4, 0.3f, 0.1f, true},
        {"foot Y under the ankle rule", 4, 5, 0.49f, 0.1f, true},
        {"foot at the ankle tolerance", 4, 4, 0.5f, 0.1f, false},
        {"knee beyond 0.1", 4, 3, 0.3f, 0.1f, false},
        {"foot beyond 0.2", 3, 5, 0.3f, 0.2f, false},
        {"foot within 0.2", 3, 5, 0.15f, 0.2f, true},
        {"arm at the tolerance", 2, 2, 0.1f, 0.1f, false},
        {"arm within", 1, 3, 0.09f, 0.1f, true},
        {"leg at the tolerance", 3, 0, 2, 2, false},
        {"next float above 0.1: no ankle rule", 3, 4, 0.3f, std::nextafter(0.1f, 1.0f), false},
    };
    for (IsEqualCase const& c : cases) {
        Body a;
        Body b;
        HingeJoint* joint = nullptr;
        switch (c.limb) {
        case 0: joint = &b.getHead().getHingeJoint(c.joint); break;
        case 1: joint = &b.getRightArm().getHingeJoint(c.joint); break;
        case 2: joint = &b.getLeftArm().getHingeJoint(c.joint); break;
        case 3: joint = &b.getRightLeg().getHingeJoint(c.joint); break;
        default: joint = &b.getLeftLeg().getHingeJoint(c.joint); break;
        }
        // New bodies have all joints at 0, so this angle is the whole difference between a and b.
        joint->setJointAlphaValue(c.difference);
        EXPECT_EQ(c.equal, a.isequal(b, c.tolerance)) << c.what;
        // Swaps the two bodies and uses the pointer overload, so both overloads and both
        // directions must agree.
        EXPECT_EQ(c.equal, b.isequal(&a, c.tolerance)) << c.what;
    }
}
