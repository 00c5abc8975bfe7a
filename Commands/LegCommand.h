#ifndef VELMOR_COMMANDS_LEGCOMMAND_H
#define VELMOR_COMMANDS_LEGCOMMAND_H

#include <cstddef>
#include <string>
#include <vector>

#include "Commands/JointCommand.h"
#include "Utilities/Vector3.h"
#include "World/Leg.h"

// The commands of a leg's six joints (index 0 to 5 as in Leg), a copy of the measured leg, the previous
// cycle's command values and the effector names, fixed from the side at construction; with the raise and
// foot-parallel posture rules.
class LegCommand {
public:
    // No joint names: renders as empty text until another leg command is assigned over it.
    LegCommand();
    LegCommand(Side side, Leg const& leg);
    LegCommand(Side side, Leg const* leg);
    LegCommand(Side side, Leg const& leg, LegCommand const& last);
    LegCommand(Side side, Leg const* leg, LegCommand const& last);
    // Names rebuilt from the other's side; the previous-cycle values are the other's command values.
    LegCommand(LegCommand const& other);
    explicit LegCommand(LegCommand const* other);
    LegCommand(std::nullptr_t) = delete;
    LegCommand& operator=(LegCommand const&) = default;
    virtual ~LegCommand();

    // Index 0 to 5; any other index gives joint 0. The pointer allows changes.
    HingeJointCommand* getHingeJointCommand(unsigned int index) const;
    HingeJointCommand* getRotationCommand() const;
    HingeJointCommand* getHipXCommand() const;
    HingeJointCommand* getHipYCommand() const;
    HingeJointCommand* getKneeCommand() const;
    HingeJointCommand* getFootXCommand() const;
    HingeJointCommand* getFootYCommand() const;
    // The side only: the names keep their prefix.
    Side getSide() const;
    void setSide(Side side);
    Leg getCurrentLeg() const;

    void setCurrentLeg(Leg const& leg);
    void setCurrentLeg(Leg const* leg);
    void setCurrentLastLegCommand(LegCommand const& last);
    void setCurrentLegAndLastLegCommand(Leg const& leg, LegCommand const& last);
    void setCurrentLegAndLastLegCommand(Leg const* leg, LegCommand const& last);
    void setJointsCommandAlphaValue();

    // A leg of the current side whose angles are the targets.
    Leg toLeg() const;
    std::string toString() const;

    // Hip Y to the amount and knee to its negative, at the speed, precision 0.1.
    void raise2(float amount, float speed);
    // Foot Y to -(hip X) and foot X to -(hip Y + knee) of the measured leg, each wrapped into
    // [-180, 180], at the speed, precision 0.01. The vector is not used.
    void footParallerGround(math::Vector3<float> unused, float speed);

    Leg nextLeg(Leg const& leg) const;
    Leg nextLeg(Leg const* leg) const;
    Leg nextLeg() const;

private:
    float LastCommandAlphaValue[6];
    // Effector names, from a table shared by all commands; none for a default-built command.
    std::vector<std::string> const* jointNames;
    Side side;
    Leg CurrentLeg;
    HingeJointCommand RotationCommand;
    HingeJointCommand HipXCommand;
    HingeJointCommand HipYCommand;
    HingeJointCommand KneeCommand;
    HingeJointCommand FootXCommand;
    HingeJointCommand FootYCommand;
};

#endif
