#include "World/Body.h"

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

void Body::setHead(Head const& other)
{
    for (unsigned int i = 0; i < 2; ++i)
        head.setHingeJoint(i, other.getHingeJoint(i));
}

namespace {
void copyArmJoints(Arm& to, Arm const& from)
{
    for (unsigned int i = 0; i < 4; ++i)
        to.setHingeJoint(i, from.getHingeJoint(i));
}

void copyLegJoints(Leg& to, Leg const& from)
{
    for (unsigned int i = 0; i < 6; ++i)
        to.setHingeJoint(i, from.getHingeJoint(i));
}
}

void Body::setRightArm(Arm const& arm) { copyArmJoints(rightArm, arm); }
void Body::setLeftArm(Arm const& arm) { copyArmJoints(leftArm, arm); }
void Body::setRightLeg(Leg const& leg) { copyLegJoints(rightLeg, leg); }
void Body::setLeftLeg(Leg const& leg) { copyLegJoints(leftLeg, leg); }

bool Body::isequal(Body const& other, float tolerance) const
{
    return rightArm.isequal(other.rightArm, tolerance) && leftArm.isequal(other.leftArm, tolerance) &&
           rightLeg.isequal(other.rightLeg, tolerance) && leftLeg.isequal(other.leftLeg, tolerance);
}

bool Body::isequal(Body const* other, float tolerance) const { return isequal(*other, tolerance); }
