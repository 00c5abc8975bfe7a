/*
 * Builds an arm's four joints under their effector names and gives access to them by role or by
 * index. Comparison goes by index, while callers change joints with the setters or in place
 * through a returned reference. The side picks the names at construction and is afterwards a plain
 * stored value.
 */
#include "World/Arm.h"

#include <string>

namespace {
math::Vector3<float> const zero(0, 0, 0);

// "rae1" to "rae4" on the right side, "lae1" to "lae4" on any other.
std::string const& armJointName(Side side, char digit)
{
    static std::string const names[2][4] = {{"lae1", "lae2", "lae3", "lae4"}, {"rae1", "rae2", "rae3", "rae4"}};
    // Row 1 is the right side: SIDE_RIGHT with digit '3' gives names[1][2], "rae3". The digit must
    // lie in '1' to '4', as nothing checks it.
    return names[side == SIDE_RIGHT][digit - '1'];
}
}

Arm::Arm() : DynamicObject(zero, zero, zero, 0, 0), side(SIDE_NONE) {}

Arm::Arm(Side side)
    : DynamicObject(zero, zero, zero, 0, 0),
      side(side),
      shoulderX(armJointName(side, '1'), 0),
      shoulderY(armJointName(side, '2'), 0),
      elbow(armJointName(side, '3'), 0),
      rotation(armJointName(side, '4'), 0)
{
}

// The joints are copied whole, names and velocities included. Assignment is defaulted and so
// copies the base values too.
Arm::Arm(Arm const& other)
    : DynamicObject(zero, zero, zero, 0, 0),
      side(other.side),
      shoulderX(other.shoulderX),
      shoulderY(other.shoulderY),
      elbow(other.elbow),
      rotation(other.rotation)
{
}

Arm::Arm(Arm const* other) : Arm(*other) {}

Arm::~Arm() {}

HingeJoint& Arm::getShoulderX() const { return const_cast<HingeJoint&>(shoulderX); }
HingeJoint& Arm::getShoulderY() const { return const_cast<HingeJoint&>(shoulderY); }
HingeJoint& Arm::getElbow() const { return const_cast<HingeJoint&>(elbow); }
HingeJoint& Arm::getRotation() const { return const_cast<HingeJoint&>(rotation); }
void Arm::setShoulderX(HingeJoint const& joint) { shoulderX = joint; }
void Arm::setShoulderY(HingeJoint const& joint) { shoulderY = joint; }
void Arm::setElbow(HingeJoint const& joint) { elbow = joint; }
void Arm::setRotation(HingeJoint const& joint) { rotation = joint; }
Side Arm::getSide() const { return side; }
// The joints keep the names they were built with.
void Arm::setSide(Side s) { side = s; }

HingeJoint& Arm::getHingeJoint(unsigned int index) const
{
    switch (index) {
    case 1: return getShoulderY();
    case 2: return getElbow();
    case 3: return getRotation();
    default: return getShoulderX();
    }
}

void Arm::setHingeJoint(unsigned int index, HingeJoint const& joint)
{
    switch (index) {
    case 0: shoulderX = joint; break;
    case 1: shoulderY = joint; break;
    case 2: elbow = joint; break;
    case 3: rotation = joint; break;
    default: break;
    }
}

bool Arm::isequal(Arm const& other, float tolerance) const
{
    // Angles alone count, not side or names. The joint test is strict, so a tolerance of 0 gives
    // false even for an arm compared with itself.
    for (unsigned int i = 0; i < 4; ++i)
        if (!getHingeJoint(i).isequal(other.getHingeJoint(i), tolerance))
            return false;
    return true;
}

bool Arm::isequal(Arm const* other, float tolerance) const { return isequal(*other, tolerance); }
