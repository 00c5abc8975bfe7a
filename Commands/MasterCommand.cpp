/*
 * Computes a joint's angular velocity from its angle difference. getChangesCommand raises tiny
 * speeds, runs getChangesCommand1 and replaces a non-finite result by 0. Both laws first try
 * fullSpeedOrAnkleBand and handle the remaining small differences themselves, each with its own
 * formula.
 */
#include "Commands/MasterCommand.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace {
// Degrees per cycle of 0.02 s in one rad/s: the float nearest 0.02 * 180 / pi.
float const degreesPerCycle = 1.1459156f;

bool isAnkle(HingeJoint const& joint)
{
    std::string_view const name = joint.getJointName();
    return name == "lle6" || name == "rle6" || name == "lle5" || name == "rle5";
}

// Velocities below 0.01 (compared in double) stand for 1 degree per cycle.
float floorVelocity(float velocity) { return velocity < 0.01 ? 1.0f : velocity; }
}

MasterCommand::MasterCommand() : ParametersChangesCommandValue(0) {}

MasterCommand::~MasterCommand() {}

float MasterCommand::getParametersChangesCommandValue() const { return ParametersChangesCommandValue; }

void MasterCommand::setParametersChangesCommandValue(float value) { ParametersChangesCommandValue = value; }

float MasterCommand::getChangesCommand(float current, float target, float velocity, HingeJoint const& joint,
                                       float precision, float last)
{
    // A velocity that is no finite number (an angle or a target that is none) would reach the server's
    // physics: the joint stands still instead.
    float const result = getChangesCommand1(current, target, floorVelocity(velocity), joint, precision, last);
    // An infinite target, for example, makes size / difference a NaN, which ends here as 0.
    return std::isfinite(result) ? result : 0.0f;
}

bool MasterCommand::fullSpeedOrAnkleBand(float difference, float velocity, HingeJoint const& joint, float& result)
{
    float size = std::fabs(difference);
    // The lower limit of 3 degrees also keeps the division below away from a zero difference.
    if (size >= std::max(velocity, 3.0f)) {
        // size / difference is just the sign: speed 2 and difference -10 give about -1.745 rad/s.
        result = velocity / degreesPerCycle * size / difference;
        ParametersChangesCommandValue = result;
        return true;
    }
    // ParametersChangesCommandValue keeps its older value here.
    if (size < 0.3 && isAnkle(joint)) {
        result = 0;
        return true;
    }
    return false;
}

// Relies on the caller for the velocity floor: with a velocity of 0, a difference of 3 degrees or
// more would give no motion.
float MasterCommand::getChangesCommand1(float current, float target, float velocity, HingeJoint const& joint,
                                        float precision, float /*last*/)
{
    float difference = target - current;
    float result = 0;
    if (fullSpeedOrAnkleBand(difference, velocity, joint, result))
        return result;
    // Half the difference is covered per cycle: 2 degrees give about 0.873 rad/s.
    if (std::fabs(difference) >= precision)
        return difference / degreesPerCycle * 0.5f;
    return 0;
}

float MasterCommand::getChangesCommand2(float current, float target, float velocity, HingeJoint const& joint,
                                        float precision, float last)
{
    float difference = target - current;
    float result = 0;
    if (fullSpeedOrAnkleBand(difference, floorVelocity(velocity), joint, result))
        return result;
    // Subtracts the degrees the previous command covers in one cycle. Difference 2 and last 0.5
    // leave about 1.427 degrees, or 1.245 rad/s, halved for an ankle.
    float uncovered = difference - last * degreesPerCycle;
    if (std::fabs(uncovered) < precision)
        return 0;
    result = uncovered / degreesPerCycle;
    return isAnkle(joint) ? result * 0.5f : result;
}
