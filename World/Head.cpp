/*
 * Keeps the two neck joints and reaches them by role or by index. The side never affects the joint
 * names, which Head(Side) fixes and the default constructor leaves empty. Comparison looks at the
 * two angles and nothing else.
 */
#include "World/Head.h"

namespace {
math::Vector3<float> const zero(0, 0, 0);
}

Head::Head() : DynamicObject(zero, zero, zero, 0, 0), side(SIDE_NONE), neckX(), neckY() {}

Head::Head(Side side)
    : DynamicObject(zero, zero, zero, 0, 0), side(side), neckX("he1", 0), neckY("he2", 0)
{
}

Head::Head(Head const& other)
    : DynamicObject(zero, zero, zero, 0, 0), side(other.side), neckX(other.neckX), neckY(other.neckY)
{
}

// The object is read at once, so the pointer must not be null; the deleted nullptr_t overload
// catches just the literal.
Head::Head(Head const* other) : Head(*other) {}

Head::~Head() {}

HingeJoint& Head::getNeckX() const { return const_cast<HingeJoint&>(neckX); }
HingeJoint& Head::getNeckY() const { return const_cast<HingeJoint&>(neckY); }
void Head::setNeckX(HingeJoint const& joint) { neckX = joint; }
void Head::setNeckY(HingeJoint const& joint) { neckY = joint; }
Side Head::getSide() const { return side; }
void Head::setSide(Side s) { side = s; }

HingeJoint& Head::getHingeJoint(unsigned int index) const
{
    // Index 7, say, reads joint 0 here but is ignored by setHingeJoint.
    return index == 1 ? getNeckY() : getNeckX();
}

void Head::setHingeJoint(unsigned int index, HingeJoint const& joint)
{
    if (index == 0)
        neckX = joint;
    else if (index == 1)
        neckY = joint;
}

bool Head::isequal(Head const& other, float tolerance) const
{
    return neckX.isequal(other.neckX, tolerance) && neckY.isequal(other.neckY, tolerance);
}

bool Head::isequal(Head const* other, float tolerance) const { return isequal(*other, tolerance); }
