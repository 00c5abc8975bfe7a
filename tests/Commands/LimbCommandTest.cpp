/*
 * Checks the head, arm and leg commands on their own, each a set of joint commands reached by
 * index or by name. A limb command is built on a measured limb, is given targets, and computes its
 * speeds only when setJointsCommandAlphaValue runs; until then its text shows the old values. The
 * cases follow current angles, targets, command values and previous-cycle values separately,
 * because the setters and the kinds of copy carry different ones. The last case adds computed
 * values to a pose to get the next one.
 */
#include <gtest/gtest.h>

#include <string>

#include "Commands/ArmCommand.h"
#include "Commands/HeadCommand.h"
#include "Commands/LegCommand.h"

namespace {
// Reads the precision through the controller: a difference at it moves, one below does not. The probe
// is assigned, not copy-constructed: the copy constructor does not carry the precision.
bool movesAt(HingeJointCommand const& command, float difference)
{
    HingeJointCommand probe;
    probe = command;
    // Starting from 0 makes the target itself the difference. With a precision of 0.1, a target of
    // 0.1 gives a value other than 0, while 0.09 falls into the dead band and gives exactly 0.
    probe.setJointCurrentAlphaValue(0);
    probe.setJointTargetAlphaValue(difference);
    probe.setJointCommandAlphaValue(0.0f);
    return probe.getJointCommandAlphaValue() != 0;
}
}

TEST(HeadCommand, BuiltOnAHead)
{
    Head head(SIDE_NONE);
    head.getNeckX().setJointAlphaValue(30);
    head.getNeckY().setJointAlphaValue(-10);
    HeadCommand command(SIDE_NONE, head);
    EXPECT_EQ(30.0f, command.getHingeJointCommand(0)->getJointCurrentAlphaValue());
    EXPECT_EQ(-10.0f, command.getHingeJointCommand(1)->getJointCurrentAlphaValue());
    EXPECT_EQ("he2", command.getHingeJointCommand(1)->getJointName());
    // The target starts at 0 and not at the measured -10, so running the controller now would
    // drive the neck towards 0.
    EXPECT_EQ(0.0f, command.getHingeJointCommand(1)->getJointTargetAlphaValue());
    EXPECT_EQ("(he1 0) (he2 0)", command.toString());
    // An index past the last joint falls back to joint 0 instead of giving null, so a wrong index
    // silently addresses he1.
    EXPECT_EQ(command.getHingeJointCommand(0), command.getHingeJointCommand(2));
    EXPECT_EQ(command.getHingeJointCommand(0), command.getHingeJointCommand(7));

    // The constructor takes over the head's angles but not its joints; the measured joints, with
    // their names, arrive with setCurrentHead.
    EXPECT_EQ("", command.getHingeJointCommand(0)->getHingeJoint().getJointName());
    command.setCurrentHead(head);
    EXPECT_EQ("he1", command.getHingeJointCommand(0)->getHingeJoint().getJointName());
    EXPECT_EQ("he2", command.getHingeJointCommand(1)->getHingeJoint().getJointName());
}

TEST(HeadCommand, TextTargetsAndCopy)
{
    HeadCommand command(SIDE_NONE, Head(SIDE_NONE));
    // 15 degrees is less than the velocity of 20, so half the difference is covered per cycle: 7.5
    // * 0.872665 = 6.54498.
    command.getHingeJointCommand(0)->setJointTargetAlphaAndVelocityValue(15, 20, 0.1f);  // proportional
    // 20 degrees exceeds the velocity of 6, which gives 6 * 0.872665 = 5.23599 with a minus sign.
    command.getHingeJointCommand(1)->setJointTargetAlphaAndVelocityValue(-20, 6, 0.1f);  // full speed
    // The pose is made of targets, so it is complete before the controller has run.
    Head target = command.toHead();
    EXPECT_EQ(15.0f, target.getNeckX().getJointAlphaValue());
    EXPECT_EQ(-20.0f, target.getNeckY().getJointAlphaValue());
    EXPECT_EQ("he1", target.getNeckX().getJointName());

    command.setJointsCommandAlphaValue();
    EXPECT_EQ("(he1 6.54498) (he2 -5.23599)", command.toString());

    // A copy takes the other's current command values as its previous-cycle values, which the
    // controller hands on as the joints' current velocities.
    HeadCommand copy(command);
    EXPECT_EQ(command.toString(), copy.toString());
    // The previous values become visible as current velocities only through a controller run. The
    // text stays equal afterwards, since they do not enter the result.
    copy.setJointsCommandAlphaValue();
    EXPECT_EQ(command.getHingeJointCommand(0)->getJointCommandAlphaValue(),
              copy.getHingeJointCommand(0)->getJointCurrentVelocity());
    EXPECT_EQ(command.getHingeJointCommand(1)->getJointCommandAlphaValue(),
              copy.getHingeJointCommand(1)->getJointCurrentVelocity());
    EXPECT_EQ(command.toString(), copy.toString());

    // Targets equal to the current angles give 0.
    HeadCommand still(SIDE_NONE, target);
    still.getHingeJointCommand(0)->setJointTargetAlphaAndVelocityValue(15, 1, 0.1f);
    still.getHingeJointCommand(1)->setJointTargetAlphaAndVelocityValue(-20, 1, 0.1f);
    still.setJointsCommandAlphaValue();
    EXPECT_EQ("(he1 0) (he2 0)", still.toString());
}

TEST(ArmCommand, NamesAndText)
{
    // A side that is not the right one gets the left names, so SIDE_NONE renders like SIDE_LEFT.
    struct Case {
        Side side;
        char const* text;
    } const cases[] = {
        {SIDE_RIGHT, "(rae1 0) (rae2 0) (rae3 0) (rae4 0)"},
        {SIDE_LEFT, "(lae1 0) (lae2 0) (lae3 0) (lae4 0)"},
        {SIDE_NONE, "(lae1 0) (lae2 0) (lae3 0) (lae4 0)"},
    };
    for (Case const& c : cases) {
        Arm arm(c.side);
        arm.getElbow().setJointAlphaValue(-45);
        ArmCommand command(c.side, arm);
        EXPECT_EQ(c.text, command.toString());
        EXPECT_EQ(-45.0f, command.getHingeJointCommand(2)->getJointCurrentAlphaValue());
        // Unlike the head command, the arm command holds the measured joint as soon as it is
        // constructed.
        EXPECT_EQ(-45.0f, command.getHingeJointCommand(2)->getHingeJoint().getJointAlphaValue());
        EXPECT_EQ(command.getHingeJointCommand(0), command.getHingeJointCommand(4));
        EXPECT_EQ(command.getHingeJointCommand(3), command.getRotationCommand());
    }
    // A default-built arm command has no names and renders nothing.
    EXPECT_EQ("", ArmCommand().toString());
}

TEST(ArmCommand, SideTargetsAndCopies)
{
    ArmCommand command(SIDE_RIGHT, Arm(SIDE_RIGHT));
    command.getHingeJointCommand(2)->setJointTargetAlphaAndVelocityValue(30, 2, 0.1f);
    // The side decides the names in the arm that toArm builds, but the joint commands keep the
    // names they were constructed with. The text below therefore still says rae3.
    command.setSide(SIDE_LEFT);
    Arm target = command.toArm();
    EXPECT_EQ(SIDE_LEFT, target.getSide());
    EXPECT_EQ("lae3", target.getElbow().getJointName());
    EXPECT_EQ(30.0f, target.getElbow().getJointAlphaValue());
    EXPECT_EQ(0.0f, target.getShoulderX().getJointAlphaValue());

    command.setJointsCommandAlphaValue();
    std::string text = command.toString();
    EXPECT_EQ("(rae1 0) (rae2 0) (rae3 1.74533) (rae4 0)", text);

    Arm measured(SIDE_RIGHT);
    measured.getElbow().setJointAlphaValue(29);
    // Only the current angle changes here. The text keeps the value computed from the old angle
    // until the controller runs again.
    command.setCurrentArm(measured);
    EXPECT_EQ(text, command.toString());
    EXPECT_EQ(30.0f, command.toArm().getElbow().getJointAlphaValue());
    EXPECT_EQ(29.0f, command.getHingeJointCommand(2)->getJointCurrentAlphaValue());

    ArmCommand copy(command);
    ArmCommand assigned;
    assigned = command;
    EXPECT_EQ(text, copy.toString());
    EXPECT_EQ(text, assigned.toString());
    EXPECT_EQ(30.0f, assigned.toArm().getElbow().getJointAlphaValue());

    // The previous-cycle values change no command value.
    ArmCommand withLast(SIDE_RIGHT, measured, command);
    withLast.getHingeJointCommand(2)->setJointTargetAlphaAndVelocityValue(30, 2, 0.1f);
    withLast.setJointsCommandAlphaValue();
    EXPECT_EQ(0x1.becde4p+0f, withLast.getHingeJointCommand(2)->getJointCurrentVelocity());
    // Recomputed from 29 to 30 degrees, as in withLast: half of 1 degree per cycle is 0.436332 for
    // both. Running this before withLast is built would hand it that value instead of 1.74533.
    command.setJointsCommandAlphaValue();
    EXPECT_EQ(command.toString(), withLast.toString());

    // The reference copy carries the previous-cycle values; the pointer copy starts them at 0.
    ArmCommand lastCopy(withLast);
    ArmCommand pointerCopy(&withLast);
    lastCopy.setJointsCommandAlphaValue();
    pointerCopy.setJointsCommandAlphaValue();
    EXPECT_EQ(0x1.becde4p+0f, lastCopy.getHingeJointCommand(2)->getJointCurrentVelocity());
    EXPECT_EQ(0.0f, pointerCopy.getHingeJointCommand(2)->getJointCurrentVelocity());
    EXPECT_EQ(withLast.toString(), pointerCopy.toString());

    command.setJointsTargetAlphaValue(math::Vector4F(1, 2, 3, 4));
    math::Vector4F targets = command.getJointsTargetAlphaValue();
    EXPECT_EQ(1.0f, targets.x);
    EXPECT_EQ(2.0f, targets.y);
    EXPECT_EQ(3.0f, targets.z);
    EXPECT_EQ(4.0f, targets.w);
}

TEST(LegCommand, NamesAndIndices)
{
    EXPECT_EQ("(rle1 0) (rle2 0) (rle3 0) (rle4 0) (rle5 0) (rle6 0)", LegCommand(SIDE_RIGHT, Leg(SIDE_RIGHT)).toString());
    EXPECT_EQ("(lle1 0) (lle2 0) (lle3 0) (lle4 0) (lle5 0) (lle6 0)", LegCommand(SIDE_LEFT, Leg(SIDE_LEFT)).toString());
    EXPECT_EQ("(lle1 0) (lle2 0) (lle3 0) (lle4 0) (lle5 0) (lle6 0)", LegCommand(SIDE_NONE, Leg(SIDE_NONE)).toString());
    EXPECT_EQ("", LegCommand().toString());

    LegCommand left(SIDE_LEFT, Leg(SIDE_LEFT));
    // As with the arm, a later change of side leaves the names in the text as they were.
    left.setSide(SIDE_RIGHT);
    EXPECT_EQ("(lle1 0) (lle2 0) (lle3 0) (lle4 0) (lle5 0) (lle6 0)", left.toString());
    EXPECT_EQ(left.getHingeJointCommand(0), left.getHingeJointCommand(6));
    EXPECT_EQ(left.getHingeJointCommand(0), left.getHingeJointCommand(100));
    EXPECT_EQ(left.getHingeJointCommand(5), left.getFootYCommand());
}

TEST(LegCommand, Raise)
{
    LegCommand leg(SIDE_LEFT, Leg(SIDE_LEFT));
    // Gives the rotation joint a target that raise2 must leave alone.
    leg.getHingeJointCommand(0)->setJointTargetAlphaAndVelocityValue(5, 1, 1);
    // Hip and knee get opposite targets, 20 and -20, with the same velocity. The foot is not part
    // of the movement.
    leg.raise2(20, 3);
    EXPECT_EQ(20.0f, leg.getHipYCommand()->getJointTargetAlphaValue());
    EXPECT_EQ(-20.0f, leg.getKneeCommand()->getJointTargetAlphaValue());
    EXPECT_EQ(3.0f, leg.getHipYCommand()->getJointVelocityValue());
    EXPECT_EQ(3.0f, leg.getKneeCommand()->getJointVelocityValue());
    // A precision of 0.1 is tested from both edges: the hip moves at 0.1 and the knee stays still
    // at 0.09.
    EXPECT_TRUE(movesAt(*leg.getHipYCommand(), 0.1f));
    EXPECT_FALSE(movesAt(*leg.getKneeCommand(), 0.09f));
    EXPECT_EQ(5.0f, leg.getRotationCommand()->getJointTargetAlphaValue());
    EXPECT_EQ(0.0f, leg.getFootXCommand()->getJointTargetAlphaValue());
}

TEST(LegCommand, FootParallelToTheGround)
{
    // The foot undoes the leg's tilt: footY is -hipX and footX is -(hipY + knee), so the first row
    // gives -30 and -(-30 + 60) = -30. Results outside half a turn are wrapped by 360, as 200
    // becomes -160 in the last row. The -0.0f entries compare equal to 0.
    struct Case {
        float hipX, hipY, knee;
        float footY, footX;
    } const cases[] = {
        {30, -30, 60, -30, -30},
        {0, 120, 80, -0.0f, 0x1.3ffffep+7f},  // -200 wraps to 160, up to float rounding
        {-200, 0, 0, -0x1.3ffffep+7f, -0.0f},
    };
    for (Case const& c : cases) {
        Leg measured(SIDE_RIGHT);
        measured.getHipX().setJointAlphaValue(c.hipX);
        measured.getHipY().setJointAlphaValue(c.hipY);
        measured.getKnee().setJointAlphaValue(c.knee);
        LegCommand leg(SIDE_RIGHT, Leg(SIDE_RIGHT));
        // This target differs from each measured hip angle, so a foot computed from targets would
        // come out as -11 and fail.
        leg.getHipXCommand()->setJointTargetAlphaAndVelocityValue(11, 1, 1);
        // Has to precede footParallerGround, which works from the current angles: the leg given to
        // the constructor has them at 0.
        leg.setCurrentLeg(measured);
        leg.footParallerGround(math::Vector3<float>(9, 9, 9), 2);
        EXPECT_EQ(c.footY, leg.getFootYCommand()->getJointTargetAlphaValue()) << c.hipX;
        EXPECT_EQ(c.footX, leg.getFootXCommand()->getJointTargetAlphaValue()) << c.hipY;
        EXPECT_EQ(2.0f, leg.getFootYCommand()->getJointVelocityValue());
        EXPECT_EQ(2.0f, leg.getFootXCommand()->getJointVelocityValue());
        // Precision 0.01: the foot joints hold no measured name here, so only the dead band applies.
        HingeJointCommand footX;
        footX = *leg.getFootXCommand();
        // A measured joint with an ankle name stands still below 0.3 degrees, which would hide a
        // precision of 0.01. Replacing it by a nameless joint takes that band away.
        footX.setHingeJoint(HingeJoint());
        EXPECT_TRUE(movesAt(footX, 0.01f));
        EXPECT_FALSE(movesAt(footX, 0.009f));
        HingeJointCommand footY;
        footY = *leg.getFootYCommand();
        footY.setHingeJoint(HingeJoint());
        EXPECT_TRUE(movesAt(footY, 0.01f));
        EXPECT_FALSE(movesAt(footY, 0.009f));
        // setCurrentLeg keeps targets.
        EXPECT_EQ(11.0f, leg.getHipXCommand()->getJointTargetAlphaValue());
        EXPECT_EQ(c.hipX, leg.getHipXCommand()->getJointCurrentAlphaValue());
    }

    // Without setCurrentLeg the angles of the leg given to the constructor count.
    Leg built(SIDE_LEFT);
    built.getHipX().setJointAlphaValue(12);
    LegCommand leg(SIDE_LEFT, built);
    leg.footParallerGround(math::Vector3<float>(0, 0, 0), 1);
    EXPECT_EQ(-12.0f, leg.getFootYCommand()->getJointTargetAlphaValue());
}

TEST(LegCommand, CopyAndPreviousValues)
{
    Leg measured(SIDE_RIGHT);
    measured.setFRPForce(math::Vector3<float>(1, 2, 3));
    LegCommand leg(SIDE_RIGHT, measured);
    leg.getHipYCommand()->setJointTargetAlphaAndVelocityValue(10, 2, 0.1f);
    // Only 2 degrees away and so below the 3 degree threshold: half per cycle gives -0.872665,
    // while the hip with the same velocity runs at its full 1.74533.
    leg.getKneeCommand()->setJointTargetAlphaAndVelocityValue(-2, 2, 0.1f);
    leg.setJointsCommandAlphaValue();

    LegCommand copy(leg);
    EXPECT_EQ(leg.toString(), copy.toString());
    copy.setJointsCommandAlphaValue();
    for (unsigned int i = 0; i < 6; ++i)
        EXPECT_EQ(leg.getHingeJointCommand(i)->getJointCommandAlphaValue(),
                  copy.getHingeJointCommand(i)->getJointCurrentVelocity());
    EXPECT_EQ("(rle1 0) (rle2 0) (rle3 1.74533) (rle4 -0.872665) (rle5 0) (rle6 0)", copy.toString());
    EXPECT_EQ(2.0f, copy.getCurrentLeg().getFRPForce().y);
    EXPECT_EQ(10.0f, copy.toLeg().getHipY().getJointAlphaValue());
    EXPECT_EQ(-2.0f, copy.toLeg().getKnee().getJointAlphaValue());

    // The pointer forms take the leg as Leg(Leg*) does.
    LegCommand byPointer(SIDE_RIGHT, &measured);
    EXPECT_EQ(0.0f, byPointer.getCurrentLeg().getFRPForce().y);
    byPointer.setCurrentLeg(measured);
    EXPECT_EQ(2.0f, byPointer.getCurrentLeg().getFRPForce().y);
    byPointer.setCurrentLeg(&measured);
    EXPECT_EQ(0.0f, byPointer.getCurrentLeg().getFRPForce().y);
}

TEST(LimbCommands, NextPosesAddTheCommandValues)
{
    // Full speed at 2 degrees per cycle: 0x1.becde4p+0 rad/s on the aimed joint of each limb.
    HeadCommand head(SIDE_NONE, Head(SIDE_NONE));
    ArmCommand arm(SIDE_LEFT, Arm(SIDE_LEFT));
    LegCommand leg(SIDE_RIGHT, Leg(SIDE_RIGHT));
    head.getHingeJointCommand(1)->setJointTargetAlphaAndVelocityValue(10, 2, 0.1f);
    arm.getHingeJointCommand(3)->setJointTargetAlphaAndVelocityValue(10, 2, 0.1f);
    leg.getHingeJointCommand(4)->setJointTargetAlphaAndVelocityValue(10, 2, 0.1f);
    head.setJointsCommandAlphaValue();
    arm.setJointsCommandAlphaValue();
    leg.setJointsCommandAlphaValue();
    float const value = 0x1.becde4p+0f;

    Head from(SIDE_NONE);
    from.getNeckY().setJointAlphaValue(5);
    // The command value is added to the angle as a plain number, with no conversion from rad/s: 5
    // + 1.74533 = 6.74533.
    EXPECT_EQ(5 + value, head.nextHead(from).getNeckY().getJointAlphaValue());
    EXPECT_EQ(0.0f, head.nextHead(from).getNeckX().getJointAlphaValue());
    EXPECT_EQ(value, head.nextHead().getNeckY().getJointAlphaValue());

    Arm armFrom(SIDE_LEFT);
    armFrom.getRotation().setJointAlphaValue(-1);
    // Starts from the angles of the arm passed in, here -1, and the result carries the left joint
    // names.
    Arm nextArm = arm.nextArm(&armFrom);
    EXPECT_EQ(-1 + value, nextArm.getRotation().getJointAlphaValue());
    EXPECT_EQ("lae4", nextArm.getRotation().getJointName());

    // Given a leg, the value counts as degrees per cycle of 0.02 s; without one it is added as it is.
    Leg legFrom(SIDE_RIGHT);
    legFrom.getFootX().setJointAlphaValue(1);
    // The factors turn degrees into radians and multiply by 50 cycles per second: 1.74533 *
    // 0.872665 = 1.52309, so the foot goes from 1 to 2.52309. Head and arm poses have no such
    // scaling.
    EXPECT_EQ(1 + value * 0.017453292f * 50.0f, leg.nextLeg(legFrom).getFootX().getJointAlphaValue());
    EXPECT_EQ(value, leg.nextLeg().getFootX().getJointAlphaValue());
}
