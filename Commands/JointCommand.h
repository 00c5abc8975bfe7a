#ifndef VELMOR_COMMANDS_JOINTCOMMAND_H
#define VELMOR_COMMANDS_JOINTCOMMAND_H

#include <string>
#include <vector>

#include "Commands/MasterCommand.h"
#include "Utilities/Str.h"
#include "World/Joint.h"

// The command of one hinge joint: measured angle, target angle (degrees), speed (degrees per cycle),
// precision (degrees) and the angular velocity (rad/s) that the controller computes from them.
// The Joint base carries the joint's effector name.
class HingeJointCommand : public Joint, private MasterCommand {
public:
    // Unnamed, every value 0, precision 0.1.
    HingeJointCommand();
    // Current angle from the argument; the measured joint stays unnamed until setHingeJoint.
    HingeJointCommand(std::string const& name, float currentAlpha);
    // Current angle and measured joint from the joint.
    HingeJointCommand(std::string const& name, HingeJoint const& joint);
    // Name, angles, velocity, command value and measured joint; precision and current velocity are
    // not carried over.
    HingeJointCommand(HingeJointCommand const& other);
    HingeJointCommand& operator=(HingeJointCommand const&) = default;
    virtual ~HingeJointCommand();

    float getJointCurrentAlphaValue() const;
    void setJointCurrentAlphaValue(float alpha);
    float getJointTargetAlphaValue() const;
    void setJointTargetAlphaValue(float alpha);
    float getJointVelocityValue() const;
    void setJointVelocityValue(float velocity);
    float getJointCommandAlphaValue() const;
    float getJointCurrentVelocity() const;
    void setJointCurrentVelocity(float velocity);
    HingeJoint getHingeJoint() const;
    void setHingeJoint(HingeJoint const& joint);

    // Aims the joint; nothing is computed until the next setJointCommandAlphaValue.
    void setJointTargetAlphaAndVelocityValue(float target, float velocity, float precision);
    // Runs the controller; last (the previous cycle's value) becomes the current velocity.
    void setJointCommandAlphaValue(float last);
    void setJointCommandAlphaValue();

    using MasterCommand::getParametersChangesCommandValue;

private:
    // What a constructor does not set: angles, velocity and command value 0, precision 0.1.
    float JointCurrentAlphaValue = 0;
    float JointTargetAlphaValue = 0;
    float JointVelocityValue = 0;
    float JointCommandAlphaValue = 0;
    float JointPrecisionValue = 0.1f;
    float JointCurrentVelocity = 0;
    HingeJoint CurrentHingeJoint;
};

// What the head, arm and leg commands do alike over their count joints: a limb command reaches joint
// command i by getHingeJointCommand(i), a limb its joint i by getHingeJoint(i).
namespace basics {

// Joint command i takes a copy of joint i of the measured limb, then that joint's angle as its current angle.
template <class LimbCommand, class Limb>
void setMeasuredJoints(LimbCommand const& command, Limb const& limb, unsigned int count)
{
    for (unsigned int i = 0; i < count; ++i)
        command.getHingeJointCommand(i)->setHingeJoint(limb.getHingeJoint(i));
    for (unsigned int i = 0; i < count; ++i)
        command.getHingeJointCommand(i)->setJointCurrentAlphaValue(limb.getHingeJoint(i).getJointAlphaValue());
}

// values[i] := the command value of joint command i.
template <class LimbCommand>
void getCommandValues(LimbCommand const& command, float* values, unsigned int count)
{
    for (unsigned int i = 0; i < count; ++i)
        values[i] = command.getHingeJointCommand(i)->getJointCommandAlphaValue();
}

// Runs the controller of joint command i, in joint order, with last[i] as the previous cycle's value.
template <class LimbCommand>
void runControllers(LimbCommand const& command, float const* last, unsigned int count)
{
    for (unsigned int i = 0; i < count; ++i)
        command.getHingeJointCommand(i)->setJointCommandAlphaValue(last[i]);
}

// Joint i of the limb := the target angle of joint command i.
template <class LimbCommand, class Limb>
void setTargetPose(LimbCommand const& command, Limb& limb, unsigned int count)
{
    for (unsigned int i = 0; i < count; ++i)
        limb.getHingeJoint(i).setJointAlphaValue(command.getHingeJointCommand(i)->getJointTargetAlphaValue());
}

// Joint i of the limb := the angle of joint i of from plus the command value of joint command i.
template <class LimbCommand, class Limb>
void setNextPose(LimbCommand const& command, Limb& limb, Limb const& from, unsigned int count)
{
    for (unsigned int i = 0; i < count; ++i)
        limb.getHingeJoint(i).setJointAlphaValue(from.getHingeJoint(i).getJointAlphaValue() +
                                                 command.getHingeJointCommand(i)->getJointCommandAlphaValue());
}

// "(" name " " command value ")" per joint, separated by one blank, for as many joints as there are
// names (at most count).
template <class LimbCommand>
std::string jointsText(LimbCommand const& command, std::vector<std::string> const& names, unsigned int count)
{
    std::string text;
    // Room for a name and a value of full precision per joint.
    text.reserve(20 * count);
    for (unsigned int i = 0; i < names.size() && i < count; ++i) {
        if (i > 0)
            text += ' ';
        text += '(';
        text += names[i];
        text += ' ';
        classic::append(text, command.getHingeJointCommand(i)->getJointCommandAlphaValue());
        text += ')';
    }
    return text;
}

} // namespace basics

#endif
