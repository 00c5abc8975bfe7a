/*
 * Holds a robot's five limbs and passes joint copying and comparison on to them. The copy
 * constructor relies on the limbs' own copy constructors. The limb setters instead move joints one
 * by one through getHingeJoint and setHingeJoint, leaving the rest of the target limb untouched.
 */
#include "World/Body.h"

// The head has no side, but this constructor, unlike its default one, names the joints "he1" and
// "he2".
Body::Body()
    : head(SIDE_NONE), rightArm(SIDE_RIGHT), leftArm(SIDE_LEFT), rightLeg(SIDE_RIGHT), leftLeg(SIDE_LEFT)
{
}

Body::Body(Body const& other)
    : head(other.head),
      rightArm(other.rightArm),
      leftArm(other.leftArm),
      rightLeg(other.rightLeg),
      leftLeg(other.leftLeg)
{
}

Body::~Body() {}

Head& Body::getHead() const { return const_cast<Head&>(head); }
Arm& Body::getRightArm() const { return const_cast<Arm&>(rightArm); }
Arm& Body::getLeftArm() const { return const_cast<Arm&>(leftArm); }
Leg& Body::getRightLeg() const { return const_cast<Leg&>(rightLeg); }
Leg& Body::getLeftLeg() const { return const_cast<Leg&>(leftLeg); }

namespace {
// Joints 0 to count - 1 assigned whole, in rising order.
template <class Limb>
void copyJoints(Limb& to, Limb const& from, unsigned int count)
{
    // The count must fit the limb: past the end the getter falls back to joint 0 and the setter
    // ignores the index.
    for (unsigned int i = 0; i < count; ++i)
        to.setHingeJoint(i, from.getHingeJoint(i));
}
}

void Body::setHead(Head const& other) { copyJoints(head, other, 2); }
void Body::setRightArm(Arm const& arm) { copyJoints(rightArm, arm, 4); }
void Body::setLeftArm(Arm const& arm) { copyJoints(leftArm, arm, 4); }
void Body::setRightLeg(Leg const& leg) { copyJoints(rightLeg, leg, 6); }
void Body::setLeftLeg(Leg const& leg) { copyJoints(leftLeg, leg, 6); }

bool Body::isequal(Body const& other, float tolerance) const
{
    return rightArm.isequal(other.rightArm, tolerance) && leftArm.isequal(other.leftArm, tolerance) &&
           rightLeg.isequal(other.rightLeg, tolerance) && leftLeg.isequal(other.leftLeg, tolerance);
}

bool Body::isequal(Body const* other, float tolerance) const { return isequal(*other, tolerance); }
