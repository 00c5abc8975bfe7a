#ifndef VELMOR_COMMANDS_MASTERCOMMAND_H
#define VELMOR_COMMANDS_MASTERCOMMAND_H

#include "World/Joint.h"

// The joint controller: a saturated proportional law from the angle difference (degrees) to an
// angular velocity (rad/s), for a control cycle of 0.02 s.
class MasterCommand {
public:
    MasterCommand();
    virtual ~MasterCommand();

    float getParametersChangesCommandValue() const;
    void setParametersChangesCommandValue(float value);

    // The law every joint command uses: the velocity floor, then getChangesCommand1; a result that is
    // no finite number becomes 0.
    float getChangesCommand(float current, float target, float velocity, HingeJoint const& joint,
                            float precision, float last);
    // The law after the velocity floor: full speed, ankle dead band, proportional, dead band.
    float getChangesCommand1(float current, float target, float velocity, HingeJoint const& joint,
                             float precision, float last);
    // An alternative law that takes the previous command into account.
    float getChangesCommand2(float current, float target, float velocity, HingeJoint const& joint,
                             float precision, float last);

protected:
    // The result of the last full-speed step.
    float ParametersChangesCommandValue;

private:
    // The steps both laws share: full speed (kept in ParametersChangesCommandValue), then the ankle
    // dead band. True when one of them gives the result.
    bool fullSpeedOrAnkleBand(float difference, float velocity, HingeJoint const& joint, float& result);
};

#endif
