/*
 * Turns target angles for one arm into joint commands and effector text. The measured arm and the
 * previous cycle's command values go in first, then the targets, and setJointsCommandAlphaValue
 * runs the four controllers on them; toString renders the joints under the names chosen from the
 * side. The loops over the joints are in the basics helpers, which get this object and the joint
 * count. toArm and nextArm give the result as an arm instead of text.
 */
#include "Commands/ArmCommand.h"

namespace {
unsigned int const joints = 4;

// The right side's names for SIDE_RIGHT, the left side's for any other.
std::vector<std::string> const* armJointNames(Side side)
{
    // Built on the first call and kept until the program ends, so commands can share pointers into
    // it and none of them frees it.
    static std::vector<std::string> const names[2] = {{"lae1", "lae2", "lae3", "lae4"},
                                                      {"rae1", "rae2", "rae3", "rae4"}};
    // The comparison is the index: SIDE_RIGHT gives 1, the rae row, while SIDE_LEFT and SIDE_NONE
    // give 0, the lae row.
    return &names[side == SIDE_RIGHT];
}

// Gives a default-built command something to point at, so toString can dereference jointNames
// without a null test.
std::vector<std::string> const noNames;
}

ArmCommand::ArmCommand() : LastCommandAlphaValue{0, 0, 0, 0}, jointNames(&noNames), side(SIDE_NONE), CurrentArm() {}

// The joint commands are built from jointNames and CurrentArm, so those two members must stay
// declared before them in the class: members are initialized in declaration order.
ArmCommand::ArmCommand(Side side, Arm const& arm)
    : LastCommandAlphaValue{0, 0, 0, 0},
      jointNames(armJointNames(side)),
      side(side),
      CurrentArm(arm),
      ShoulderXCommand((*jointNames)[0], CurrentArm.getHingeJoint(0)),
      ShoulderYCommand((*jointNames)[1], CurrentArm.getHingeJoint(1)),
      ElbowCommand((*jointNames)[2], CurrentArm.getHingeJoint(2)),
      RotationCommand((*jointNames)[3], CurrentArm.getHingeJoint(3))
{
}

ArmCommand::ArmCommand(Side side, Arm const* arm) : ArmCommand(side, *arm) {}

ArmCommand::ArmCommand(Side side, Arm const& arm, ArmCommand const& last) : ArmCommand(side, arm)
{
    // The delegated constructor has set the four previous values to 0; this replaces them with the
    // command values of last.
    setCurrentLastArmCommand(last);
}

ArmCommand::ArmCommand(Side side, Arm const* arm, ArmCommand const& last) : ArmCommand(side, *arm, last) {}

// The name table follows the other's present side, not its table. If a left command was given
// SIDE_RIGHT through setSide, it keeps the lae names itself, but this copy takes the rae names.
ArmCommand::ArmCommand(ArmCommand const* other)
    : LastCommandAlphaValue{0, 0, 0, 0},
      jointNames(armJointNames(other->side)),
      side(other->side),
      CurrentArm(other->CurrentArm),
      ShoulderXCommand(other->ShoulderXCommand),
      ShoulderYCommand(other->ShoulderYCommand),
      ElbowCommand(other->ElbowCommand),
      RotationCommand(other->RotationCommand)
{
}

ArmCommand::ArmCommand(ArmCommand const& other)
    : LastCommandAlphaValue{other.LastCommandAlphaValue[0], other.LastCommandAlphaValue[1],
                            other.LastCommandAlphaValue[2], other.LastCommandAlphaValue[3]},
      jointNames(other.jointNames),
      side(other.side),
      CurrentArm(other.CurrentArm),
      ShoulderXCommand(other.ShoulderXCommand),
      ShoulderYCommand(other.ShoulderYCommand),
      ElbowCommand(other.ElbowCommand),
      RotationCommand(other.RotationCommand)
{
}

ArmCommand::~ArmCommand() {}

HingeJointCommand* ArmCommand::getHingeJointCommand(unsigned int index) const
{
    switch (index) {
    case 1: return getShoulderYCommand();
    case 2: return getElbowCommand();
    case 3: return getRotationCommand();
    default: return getShoulderXCommand();
    }
}

HingeJointCommand* ArmCommand::getShoulderXCommand() const { return const_cast<HingeJointCommand*>(&ShoulderXCommand); }
HingeJointCommand* ArmCommand::getShoulderYCommand() const { return const_cast<HingeJointCommand*>(&ShoulderYCommand); }
HingeJointCommand* ArmCommand::getElbowCommand() const { return const_cast<HingeJointCommand*>(&ElbowCommand); }
HingeJointCommand* ArmCommand::getRotationCommand() const { return const_cast<HingeJointCommand*>(&RotationCommand); }
Side ArmCommand::getSide() const { return side; }
void ArmCommand::setSide(Side s) { side = s; }
Arm ArmCommand::getCurrentArm() const { return CurrentArm; }

void ArmCommand::setCurrentArm(Arm const& arm)
{
    // The joints are set from the stored copy, so the caller's arm is not needed after the call.
    CurrentArm = arm;
    basics::setMeasuredJoints(*this, CurrentArm, joints);
}

void ArmCommand::setCurrentArm(Arm const* arm) { setCurrentArm(Arm(arm)); }

void ArmCommand::setCurrentLastArmCommand(ArmCommand const& last)
{
    basics::getCommandValues(last, LastCommandAlphaValue, joints);
}

void ArmCommand::setCurrentArmAndLastArmCommand(Arm const& arm, ArmCommand const& last)
{
    setCurrentArm(arm);
    setCurrentLastArmCommand(last);
}

void ArmCommand::setCurrentArmAndLastArmCommand(Arm const* arm, ArmCommand const& last)
{
    setCurrentArm(arm);
    setCurrentLastArmCommand(last);
}

// Needs the measured arm and the previous values of this cycle in place. Without a last command
// the previous values are the zeros from construction.
void ArmCommand::setJointsCommandAlphaValue() { basics::runControllers(*this, LastCommandAlphaValue, joints); }

Arm ArmCommand::toArm() const
{
    Arm arm(side);
    basics::setTargetPose(*this, arm, joints);
    return arm;
}

Arm ArmCommand::nextArm(Arm const& arm) const
{
    // The result has this command's side, whatever the side of the arm passed in.
    Arm next(side);
    basics::setNextPose(*this, next, arm, joints);
    return next;
}

Arm ArmCommand::nextArm(Arm const* arm) const { return nextArm(*arm); }

Arm ArmCommand::nextArm() const { return nextArm(CurrentArm); }

math::Vector4F ArmCommand::getJointsTargetAlphaValue() const
{
    // x, y, z and w stand for joints 0 to 3, as in setJointsTargetAlphaValue: targets (10, 20, 30,
    // 40) put 20 on shoulder Y and 40 on the rotation joint.
    return math::Vector4F(ShoulderXCommand.getJointTargetAlphaValue(), ShoulderYCommand.getJointTargetAlphaValue(),
                          ElbowCommand.getJointTargetAlphaValue(), RotationCommand.getJointTargetAlphaValue());
}

void ArmCommand::setJointsTargetAlphaValue(math::Vector4F targets)
{
    ShoulderXCommand.setJointTargetAlphaValue(targets.x);
    ShoulderYCommand.setJointTargetAlphaValue(targets.y);
    ElbowCommand.setJointTargetAlphaValue(targets.z);
    RotationCommand.setJointTargetAlphaValue(targets.w);
}

// A default-built command has no names and renders nothing.
std::string ArmCommand::toString() const { return basics::jointsText(*this, *jointNames, joints); }
