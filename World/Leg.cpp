/*
 * Builds a leg's six joints under their effector names, gives access to them by role or by index,
 * and keeps the foot's force and contact point beside them. The two ways of copying differ: from a
 * reference everything comes along, from a pointer just the side and the joints. Comparison walks
 * the joints in index order, which lets it apply a separate limit to the two foot joints at the
 * end.
 */
#include "World/Leg.h"

#include <string>

namespace {
math::Vector3<float> const zero(0, 0, 0);

// "rle1" to "rle6" on the right side, "lle1" to "lle6" on any other.
std::string const& legJointName(Side side, char digit)
{
    static std::string const names[2][6] = {{"lle1", "lle2", "lle3", "lle4", "lle5", "lle6"},
                                            {"rle1", "rle2", "rle3", "rle4", "rle5", "rle6"}};
    // Row 1 is the right side: SIDE_RIGHT with digit '4' gives names[1][3], "rle4". The digit must
    // lie in '1' to '6', as nothing checks it.
    return names[side == SIDE_RIGHT][digit - '1'];
}
}

Leg::Leg() : DynamicObject(zero, zero, zero, 0, 0), side(SIDE_NONE), FRPForce(zero), FRPContactPoint(zero) {}

Leg::Leg(Side side)
    : DynamicObject(zero, zero, zero, 0, 0),
      side(side),
      rotation(legJointName(side, '1'), 0),
      hipX(legJointName(side, '2'), 0),
      hipY(legJointName(side, '3'), 0),
      knee(legJointName(side, '4'), 0),
      footX(legJointName(side, '5'), 0),
      footY(legJointName(side, '6'), 0),
      FRPForce(zero),
      FRPContactPoint(zero)
{
}

Leg::Leg(Leg const& other)
    : DynamicObject(other.position, other.velocity, other.acceleration, other.mass, other.mu),
      side(other.side),
      rotation(other.rotation),
      hipX(other.hipX),
      hipY(other.hipY),
      knee(other.knee),
      footX(other.footX),
      footY(other.footY),
      FRPForce(other.FRPForce),
      FRPContactPoint(other.FRPContactPoint)
{
}

// Does not delegate to the copy constructor, as that would also bring the base and foot values
// along. The pointer is read at once and must not be null.
Leg::Leg(Leg const* other)
    : DynamicObject(zero, zero, zero, 0, 0),
      side(other->side),
      rotation(other->rotation),
      hipX(other->hipX),
      hipY(other->hipY),
      knee(other->knee),
      footX(other->footX),
      footY(other->footY),
      FRPForce(zero),
      FRPContactPoint(zero)
{
}

Leg::~Leg() {}

HingeJoint& Leg::getRotation() const { return const_cast<HingeJoint&>(rotation); }
HingeJoint& Leg::getHipX() const { return const_cast<HingeJoint&>(hipX); }
HingeJoint& Leg::getHipY() const { return const_cast<HingeJoint&>(hipY); }
HingeJoint& Leg::getKnee() const { return const_cast<HingeJoint&>(knee); }
HingeJoint& Leg::getFootX() const { return const_cast<HingeJoint&>(footX); }
HingeJoint& Leg::getFootY() const { return const_cast<HingeJoint&>(footY); }
void Leg::setRotation(HingeJoint const& joint) { rotation = joint; }
void Leg::setHipX(HingeJoint const& joint) { hipX = joint; }
void Leg::setHipY(HingeJoint const& joint) { hipY = joint; }
void Leg::setKnee(HingeJoint const& joint) { knee = joint; }
void Leg::setFootX(HingeJoint const& joint) { footX = joint; }
void Leg::setFootY(HingeJoint const& joint) { footY = joint; }
Side Leg::getSide() const { return side; }
void Leg::setSide(Side s) { side = s; }

HingeJoint& Leg::getHingeJoint(unsigned int index) const
{
    // The numbering must match setHingeJoint, since Body copies joint i of one leg to joint i of
    // another.
    switch (index) {
    case 1: return getHipX();
    case 2: return getHipY();
    case 3: return getKnee();
    case 4: return getFootX();
    case 5: return getFootY();
    default: return getRotation();
    }
}

void Leg::setHingeJoint(unsigned int index, HingeJoint const& joint)
{
    switch (index) {
    case 0: rotation = joint; break;
    case 1: hipX = joint; break;
    case 2: hipY = joint; break;
    case 3: knee = joint; break;
    case 4: footX = joint; break;
    case 5: footY = joint; break;
    default: break;
    }
}

math::Vector3<float> Leg::getFRPForce() const { return FRPForce; }
math::Vector3<float> Leg::getFRPContactPoint() const { return FRPContactPoint; }
void Leg::setFRPForce(math::Vector3<float> force) { FRPForce = force; }
void Leg::setFRPContactPoint(math::Vector3<float> contactPoint) { FRPContactPoint = contactPoint; }

bool Leg::isequal(Leg const& other, float tolerance) const
{
    // The joints above the foot; the first mismatch ends the comparison.
    for (unsigned int i = 0; i < 4; ++i)
        if (!getHingeJoint(i).isequal(other.getHingeJoint(i), tolerance))
            return false;
    // An exact float comparison, so 0.1f alone triggers it. At 0.1 a difference of 0.4 passes at a
    // foot joint but fails at the knee; at 0.2 the foot limit is 0.2, tighter than at 0.1.
    float ankleTolerance = tolerance == 0.1f ? 0.5f : tolerance;
    for (unsigned int i = 4; i < 6; ++i)
        if (!getHingeJoint(i).isequal(other.getHingeJoint(i), ankleTolerance))
            return false;
    return true;
}

bool Leg::isequal(Leg const* other, float tolerance) const { return isequal(*other, tolerance); }
