#ifndef VELMOR_COMMANDS_JOINTCOMMAND_H
#define VELMOR_COMMANDS_JOINTCOMMAND_H

#include <string>

#include "Commands/MasterCommand.h"
#include "World/Joint.h"

// The command of one hinge joint: measured angle, target angle (degrees), speed (degrees per cycle),
// precision (degrees) and the angular velocity (rad/s) that the controller computes from them.
// The Joint base carries the joint's effector name.
class HingeJointCommand : public Joint, private MasterCommand {
public:
    // Unnamed, every value 0, precision 0.1.
    HingeJointCommand();
    // Current angle from the argument; the measured joint stays unnamed until setHingeJoint.
    HingeJointCommand(std::string name, float currentAlpha);
    // Current angle and measured joint from the joint.
    HingeJointCommand(std::string name, HingeJoint const& joint);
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
    void setHingeJoint(HingeJoint joint);

    // Aims the joint; nothing is computed until the next setJointCommandAlphaValue.
    void setJointTargetAlphaAndVelocityValue(float target, float velocity, float precision);
    // Runs the controller; last (the previous cycle's value) becomes the current velocity.
    void setJointCommandAlphaValue(float last);
    void setJointCommandAlphaValue();

    using MasterCommand::getParametersChangesCommandValue;

private:
    float JointCurrentAlphaValue;
    float JointTargetAlphaValue;
    float JointVelocityValue;
    float JointCommandAlphaValue;
    float JointPrecisionValue;
    float JointCurrentVelocity;
    HingeJoint CurrentHingeJoint;
};

#endif
