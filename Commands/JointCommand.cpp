#include "Commands/JointCommand.h"

namespace {
float const defaultPrecision = 0.1f;
}

HingeJointCommand::HingeJointCommand()
    : Joint(""),
      MasterCommand(),
      JointCurrentAlphaValue(0),
      JointTargetAlphaValue(0),
      JointVelocityValue(0),
      JointCommandAlphaValue(0),
      JointPrecisionValue(defaultPrecision),
      JointCurrentVelocity(0),
      CurrentHingeJoint()
{
}

HingeJointCommand::HingeJointCommand(std::string name, float currentAlpha)
    : Joint(std::move(name)),
      MasterCommand(),
      JointCurrentAlphaValue(currentAlpha),
      JointTargetAlphaValue(0),
      JointVelocityValue(0),
      JointCommandAlphaValue(0),
      JointPrecisionValue(defaultPrecision),
      JointCurrentVelocity(0),
      CurrentHingeJoint()
{
}

HingeJointCommand::HingeJointCommand(std::string name, HingeJoint const& joint)
    : Joint(std::move(name)),
      MasterCommand(),
      JointCurrentAlphaValue(joint.getJointAlphaValue()),
      JointTargetAlphaValue(0),
      JointVelocityValue(0),
      JointCommandAlphaValue(0),
      JointPrecisionValue(defaultPrecision),
      JointCurrentVelocity(0),
      CurrentHingeJoint(joint)
{
}

HingeJointCommand::HingeJointCommand(HingeJointCommand const& other)
    : Joint(other.getJointName()),
      MasterCommand(),
      JointCurrentAlphaValue(other.JointCurrentAlphaValue),
      JointTargetAlphaValue(other.JointTargetAlphaValue),
      JointVelocityValue(other.JointVelocityValue),
      JointCommandAlphaValue(other.JointCommandAlphaValue),
      JointPrecisionValue(defaultPrecision),
      JointCurrentVelocity(0),
      CurrentHingeJoint(other.CurrentHingeJoint)
{
}

HingeJointCommand::~HingeJointCommand() {}

float HingeJointCommand::getJointCurrentAlphaValue() const { return JointCurrentAlphaValue; }
void HingeJointCommand::setJointCurrentAlphaValue(float alpha) { JointCurrentAlphaValue = alpha; }
float HingeJointCommand::getJointTargetAlphaValue() const { return JointTargetAlphaValue; }
void HingeJointCommand::setJointTargetAlphaValue(float alpha) { JointTargetAlphaValue = alpha; }
float HingeJointCommand::getJointVelocityValue() const { return JointVelocityValue; }
void HingeJointCommand::setJointVelocityValue(float velocity) { JointVelocityValue = velocity; }
float HingeJointCommand::getJointCommandAlphaValue() const { return JointCommandAlphaValue; }
float HingeJointCommand::getJointCurrentVelocity() const { return JointCurrentVelocity; }
void HingeJointCommand::setJointCurrentVelocity(float velocity) { JointCurrentVelocity = velocity; }
HingeJoint HingeJointCommand::getHingeJoint() const { return CurrentHingeJoint; }
void HingeJointCommand::setHingeJoint(HingeJoint joint) { CurrentHingeJoint = joint; }

void HingeJointCommand::setJointTargetAlphaAndVelocityValue(float target, float velocity, float precision)
{
    JointTargetAlphaValue = target;
    JointVelocityValue = velocity;
    JointPrecisionValue = precision;
}

void HingeJointCommand::setJointCommandAlphaValue(float last)
{
    JointCurrentVelocity = last;
    JointCommandAlphaValue = getChangesCommand(JointCurrentAlphaValue, JointTargetAlphaValue, JointVelocityValue,
                                               CurrentHingeJoint, JointPrecisionValue, last);
}

void HingeJointCommand::setJointCommandAlphaValue()
{
    JointCommandAlphaValue = getChangesCommand(JointCurrentAlphaValue, JointTargetAlphaValue, JointVelocityValue,
                                               CurrentHingeJoint, JointPrecisionValue, 0);
}
