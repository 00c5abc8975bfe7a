#ifndef VELMOR_COMMANDS_ARMCOMMAND_H
#define VELMOR_COMMANDS_ARMCOMMAND_H

#include <cstddef>
#include <string>
#include <vector>

#include "Commands/JointCommand.h"
#include "World/Arm.h"

namespace math {
// Four floats, one per arm joint.
struct Vector4F {
    float x;
    float y;
    float z;
    float w;
    Vector4F(float xValue = 0, float yValue = 0, float zValue = 0, float wValue = 0)
        : x(xValue), y(yValue), z(zValue), w(wValue)
    {
    }
};
}

// The commands of an arm's four joints (index 0 to 3 as in Arm), a copy of the measured arm, the previous
// cycle's command values and the effector names, fixed from the side at construction.
class ArmCommand {
public:
    // No joint names: renders as empty text until another arm command is assigned over it.
    ArmCommand();
    ArmCommand(Side side, Arm const& arm);
    ArmCommand(Side side, Arm const* arm);
    ArmCommand(Side side, Arm const& arm, ArmCommand const& last);
    ArmCommand(Side side, Arm const* arm, ArmCommand const& last);
    // Names rebuilt from the other's side; previous-cycle values 0.
    explicit ArmCommand(ArmCommand const* other);
    ArmCommand(std::nullptr_t) = delete;
    // Everything copied, previous-cycle values included.
    ArmCommand(ArmCommand const& other);
    ArmCommand& operator=(ArmCommand const&) = default;
    virtual ~ArmCommand();

    // Index 0 to 3; any other index gives joint 0. The pointer allows changes.
    HingeJointCommand* getHingeJointCommand(unsigned int index) const;
    HingeJointCommand* getShoulderXCommand() const;
    HingeJointCommand* getShoulderYCommand() const;
    HingeJointCommand* getElbowCommand() const;
    HingeJointCommand* getRotationCommand() const;
    // The side only: the names keep their prefix.
    Side getSide() const;
    void setSide(Side side);
    Arm getCurrentArm() const;

    void setCurrentArm(Arm const& arm);
    void setCurrentArm(Arm const* arm);
    void setCurrentLastArmCommand(ArmCommand const& last);
    void setCurrentArmAndLastArmCommand(Arm const& arm, ArmCommand const& last);
    void setCurrentArmAndLastArmCommand(Arm const* arm, ArmCommand const& last);
    void setJointsCommandAlphaValue();

    // An arm of the current side whose angles are the targets.
    Arm toArm() const;
    Arm nextArm(Arm const& arm) const;
    Arm nextArm(Arm const* arm) const;
    Arm nextArm() const;
    math::Vector4F getJointsTargetAlphaValue() const;
    void setJointsTargetAlphaValue(math::Vector4F targets);
    std::string toString() const;

private:
    float LastCommandAlphaValue[4];
    // Effector names, from a table shared by all commands; none for a default-built command.
    std::vector<std::string> const* jointNames;
    Side side;
    Arm CurrentArm;
    HingeJointCommand ShoulderXCommand;
    HingeJointCommand ShoulderYCommand;
    HingeJointCommand ElbowCommand;
    HingeJointCommand RotationCommand;
};

#endif
