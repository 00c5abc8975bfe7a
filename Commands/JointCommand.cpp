/*
 * Keeps the inputs and the result of one joint's controller. The setters just store values; the
 * two setJointCommandAlphaValue overloads pass them to the inherited getChangesCommand and keep
 * what it returns until the next run. Measured angle, target and speed must therefore be set
 * before that call.
 */
#include "Commands/JointCommand.h"

HingeJointCommand::HingeJointCommand() : Joint(""), MasterCommand(), CurrentHingeJoint() {}

// The controller's ankle test reads the name of the measured joint, not the name given here, so it
// cannot match until setHingeJoint supplies a named joint.
HingeJointCommand::HingeJointCommand(std::string const& name, float currentAlpha)
    : Joint(name), MasterCommand(), JointCurrentAlphaValue(currentAlpha), CurrentHingeJoint()
{
}

HingeJointCommand::HingeJointCommand(std::string const& name, HingeJoint const& joint)
    : Joint(name),
      MasterCommand(),
      JointCurrentAlphaValue(joint.getJointAlphaValue()),
      CurrentHingeJoint(joint)
{
}

// Precision and current velocity keep their initial values.
HingeJointCommand::HingeJointCommand(HingeJointCommand const& other)
    : Joint(other.getJointName()),
      MasterCommand(),
      JointCurrentAlphaValue(other.JointCurrentAlphaValue),
      JointTargetAlphaValue(other.JointTargetAlphaValue),
      JointVelocityValue(other.JointVelocityValue),
      JointCommandAlphaValue(other.JointCommandAlphaValue),
      CurrentHingeJoint(other.CurrentHingeJoint)
{
}

HingeJointCommand::~HingeJointCommand() {}

float HingeJointCommand::getJointCurrentAlphaValue() const { return JointCurrentAlphaValue; }
void HingeJointCommand::setJointCurrentAlphaValue(float alpha) { JointCurrentAlphaValue = alpha; }
float HingeJointCommand::getJointTargetAlphaValue() const { return JointTargetAlphaValue; }
// Speed and precision of an earlier aim stay in force.
void HingeJointCommand::setJointTargetAlphaValue(float alpha) { JointTargetAlphaValue = alpha; }
float HingeJointCommand::getJointVelocityValue() const { return JointVelocityValue; }
void HingeJointCommand::setJointVelocityValue(float velocity) { JointVelocityValue = velocity; }
float HingeJointCommand::getJointCommandAlphaValue() const { return JointCommandAlphaValue; }
float HingeJointCommand::getJointCurrentVelocity() const { return JointCurrentVelocity; }
void HingeJointCommand::setJointCurrentVelocity(float velocity) { JointCurrentVelocity = velocity; }
HingeJoint HingeJointCommand::getHingeJoint() const { return CurrentHingeJoint; }
// Does not touch JointCurrentAlphaValue, the angle the controller works from;
// basics::setMeasuredJoints sets both so that they agree.
void HingeJointCommand::setHingeJoint(HingeJoint const& joint) { CurrentHingeJoint = joint; }

void HingeJointCommand::setJointTargetAlphaAndVelocityValue(float target, float velocity, float precision)
{
    JointTargetAlphaValue = target;
    JointVelocityValue = velocity;
    JointPrecisionValue = precision;
}

void HingeJointCommand::setJointCommandAlphaValue(float last)
{
    JointCurrentVelocity = last;
    // Current 10, target 12, speed 5 and precision 0.1 on a joint that is no ankle give 2 /
    // 1.1459156 * 0.5, about 0.873 rad/s, which covers half the difference in one cycle.
    JointCommandAlphaValue = getChangesCommand(JointCurrentAlphaValue, JointTargetAlphaValue, JointVelocityValue,
                                               CurrentHingeJoint, JointPrecisionValue, last);
}

// Runs the same law with 0 as the previous value and leaves JointCurrentVelocity unchanged.
void HingeJointCommand::setJointCommandAlphaValue()
{
    JointCommandAlphaValue = getChangesCommand(JointCurrentAlphaValue, JointTargetAlphaValue, JointVelocityValue,
                                               CurrentHingeJoint, JointPrecisionValue, 0);
}
