/*
 * Turns a measured leg and six target angles into angular velocities and renders them under the
 * effector names of one side. Measured leg and previous command values come first; the posture
 * rules or direct calls on the joints then set targets, and setJointsCommandAlphaValue computes
 * the velocities. footParallerGround works from the stored measured leg, so it needs a fresh
 * setCurrentLeg, while toLeg reads targets and toString and nextLeg read computed results.
 */
#include "Commands/LegCommand.h"

#include "Utilities/BasicCMath.h"

namespace {
// Must match the length of LastCommandAlphaValue and the cases of getHingeJointCommand. A larger
// count would overrun the array and address joint 0 again through the default case.
unsigned int const joints = 6;
float const degreesToRadians = 0.017453292f;
float const radiansToDegrees = 57.295776f;

// The right side's names for SIDE_RIGHT, the left side's for any other.
std::vector<std::string> const* legJointNames(Side side)
{
    // Being static, the table outlives the commands that keep a pointer into it, and it is built
    // on the first call.
    static std::vector<std::string> const names[2] = {{"lle1", "lle2", "lle3", "lle4", "lle5", "lle6"},
                                                      {"rle1", "rle2", "rle3", "rle4", "rle5", "rle6"}};
    // The comparison gives index 0 or 1, so the left names must stay first.
    return &names[side == SIDE_RIGHT];
}

std::vector<std::string> const noNames;
}

LegCommand::LegCommand() : LastCommandAlphaValue{0, 0, 0, 0, 0, 0}, jointNames(&noNames), side(SIDE_NONE), CurrentLeg() {}

// jointNames and CurrentLeg must stay declared before the joint commands, whose initialisers read
// both.
LegCommand::LegCommand(Side side, Leg const& leg)
    : LastCommandAlphaValue{0, 0, 0, 0, 0, 0},
      jointNames(legJointNames(side)),
      side(side),
      CurrentLeg(leg),
      RotationCommand((*jointNames)[0], CurrentLeg.getHingeJoint(0).getJointAlphaValue()),
      HipXCommand((*jointNames)[1], CurrentLeg.getHingeJoint(1).getJointAlphaValue()),
      HipYCommand((*jointNames)[2], CurrentLeg.getHingeJoint(2).getJointAlphaValue()),
      KneeCommand((*jointNames)[3], CurrentLeg.getHingeJoint(3).getJointAlphaValue()),
      FootXCommand((*jointNames)[4], CurrentLeg.getHingeJoint(4).getJointAlphaValue()),
      FootYCommand((*jointNames)[5], CurrentLeg.getHingeJoint(5).getJointAlphaValue())
{
}

LegCommand::LegCommand(Side side, Leg const* leg) : LegCommand(side, Leg(leg)) {}

LegCommand::LegCommand(Side side, Leg const& leg, LegCommand const& last) : LegCommand(side, leg)
{
    setCurrentLastLegCommand(last);
}

LegCommand::LegCommand(Side side, Leg const* leg, LegCommand const& last) : LegCommand(side, Leg(leg), last) {}

// A copy of a default-built command points to the left names, since its side is not SIDE_RIGHT;
// assignment copies the pointer and so keeps the empty list. Precision and current velocity of
// each joint restart at 0.1 and 0.
LegCommand::LegCommand(LegCommand const& other)
    : LastCommandAlphaValue{other.RotationCommand.getJointCommandAlphaValue(),
                            other.HipXCommand.getJointCommandAlphaValue(),
                            other.HipYCommand.getJointCommandAlphaValue(),
                            other.KneeCommand.getJointCommandAlphaValue(),
                            other.FootXCommand.getJointCommandAlphaValue(),
                            other.FootYCommand.getJointCommandAlphaValue()},
      jointNames(legJointNames(other.side)),
      side(other.side),
      CurrentLeg(other.CurrentLeg),
      RotationCommand(other.RotationCommand),
      HipXCommand(other.HipXCommand),
      HipYCommand(other.HipYCommand),
      KneeCommand(other.KneeCommand),
      FootXCommand(other.FootXCommand),
      FootYCommand(other.FootYCommand)
{
}

LegCommand::LegCommand(LegCommand const* other) : LegCommand(*other) {}

LegCommand::~LegCommand() {}

// The case order ties each joint to its place in jointNames, LastCommandAlphaValue and Leg;
// changing it here alone would send a velocity under another joint's name.
HingeJointCommand* LegCommand::getHingeJointCommand(unsigned int index) const
{
    switch (index) {
    case 1: return getHipXCommand();
    case 2: return getHipYCommand();
    case 3: return getKneeCommand();
    case 4: return getFootXCommand();
    case 5: return getFootYCommand();
    default: return getRotationCommand();
    }
}

HingeJointCommand* LegCommand::getRotationCommand() const { return const_cast<HingeJointCommand*>(&RotationCommand); }
HingeJointCommand* LegCommand::getHipXCommand() const { return const_cast<HingeJointCommand*>(&HipXCommand); }
HingeJointCommand* LegCommand::getHipYCommand() const { return const_cast<HingeJointCommand*>(&HipYCommand); }
HingeJointCommand* LegCommand::getKneeCommand() const { return const_cast<HingeJointCommand*>(&KneeCommand); }
HingeJointCommand* LegCommand::getFootXCommand() const { return const_cast<HingeJointCommand*>(&FootXCommand); }
HingeJointCommand* LegCommand::getFootYCommand() const { return const_cast<HingeJointCommand*>(&FootYCommand); }
Side LegCommand::getSide() const { return side; }
void LegCommand::setSide(Side s) { side = s; }
Leg LegCommand::getCurrentLeg() const { return CurrentLeg; }

// Also hands each joint command its measured joint, whose name the controller needs for the ankle
// dead band. Targets and speeds are untouched.
void LegCommand::setCurrentLeg(Leg const& leg)
{
    CurrentLeg = leg;
    basics::setMeasuredJoints(*this, CurrentLeg, joints);
}

void LegCommand::setCurrentLeg(Leg const* leg) { setCurrentLeg(Leg(leg)); }

// Copies the numbers, so the last command need not outlive this call.
void LegCommand::setCurrentLastLegCommand(LegCommand const& last)
{
    basics::getCommandValues(last, LastCommandAlphaValue, joints);
}

void LegCommand::setCurrentLegAndLastLegCommand(Leg const& leg, LegCommand const& last)
{
    setCurrentLeg(leg);
    setCurrentLastLegCommand(last);
}

void LegCommand::setCurrentLegAndLastLegCommand(Leg const* leg, LegCommand const& last)
{
    setCurrentLeg(leg);
    setCurrentLastLegCommand(last);
}

void LegCommand::setJointsCommandAlphaValue() { basics::runControllers(*this, LastCommandAlphaValue, joints); }

Leg LegCommand::toLeg() const
{
    Leg leg(side);
    basics::setTargetPose(*this, leg, joints);
    return leg;
}

// A default-built command has no names and renders nothing.
std::string LegCommand::toString() const { return basics::jointsText(*this, *jointNames, joints); }

// An amount of 30 aims hip Y at 30 and the knee at -30. Their sum is 0, so once the leg has
// reached this pose footParallerGround aims foot X at 0.
void LegCommand::raise2(float amount, float speed)
{
    HipYCommand.setJointTargetAlphaAndVelocityValue(amount, speed, 0.1f);
    KneeCommand.setJointTargetAlphaAndVelocityValue(-amount, speed, 0.1f);
}

void LegCommand::footParallerGround(math::Vector3<float> /*unused*/, float speed)
{
    // These are measured angles, not targets: while hip and knee still move, the foot targets
    // follow only if this is called again after each setCurrentLeg.
    float hipX = CurrentLeg.getHingeJoint(1).getJointAlphaValue();
    float hipY = CurrentLeg.getHingeJoint(2).getJointAlphaValue();
    float knee = CurrentLeg.getHingeJoint(3).getJointAlphaValue();
    // The angle goes to radians for the wrap and back to degrees for the joint command. A measured
    // hip X of 10 gives a foot Y target of about -10.
    float footY = math::normalizeAngle(hipX * -degreesToRadians) * radiansToDegrees;
    FootYCommand.setJointTargetAlphaAndVelocityValue(footY, speed, 0.01f);
    // Hip Y 30 and knee -50 give -30 + 50, a foot X target of about 20. Wrapping the sum matters
    // because two angles in range can add up to one outside it.
    float footX = math::normalizeAngle(hipY * -degreesToRadians + knee * -degreesToRadians) * radiansToDegrees;
    // For a measured joint with an ankle name the controller already returns 0 below 0.3 degrees,
    // so there the precision of 0.01 does not decide when the joint stops.
    FootXCommand.setJointTargetAlphaAndVelocityValue(footX, speed, 0.01f);
}

// Reads the stored command values, so the controllers must have run; after construction from a leg
// they are 0 and the angles come back unchanged.
Leg LegCommand::nextLeg(Leg const& leg) const
{
    Leg next(side);
    for (unsigned int i = 0; i < joints; ++i)
        next.getHingeJoint(i).setJointAlphaValue(leg.getHingeJoint(i).getJointAlphaValue() +
                                                 getHingeJointCommand(i)->getJointCommandAlphaValue() *
                                                     degreesToRadians * 50.0f);
    return next;
}

// The pointer must not be null.
Leg LegCommand::nextLeg(Leg const* leg) const { return nextLeg(*leg); }

// Starts from the leg stored by the last setCurrentLeg or by construction.
Leg LegCommand::nextLeg() const
{
    Leg next(side);
    basics::setNextPose(*this, next, CurrentLeg, joints);
    return next;
}
