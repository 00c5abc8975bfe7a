/*
 * Stores a joint's name and physical values, and for a hinge its current angle. An angle update
 * can also derive a turning rate, which goes into the velocity inherited from DynamicObject.
 * Comparison uses the angle alone, so joints with different names or rates can be equal.
 */
#include "World/Joint.h"

#include <cmath>

namespace {
math::Vector3<float> const zero(0, 0, 0);
}

Joint::Joint(std::string const& name)
    : DynamicObject(zero, zero, zero, 0, 0),
      jointName(name),
      radius(0),
      length(zero),
      inertia(zero),
      externalForce(zero)
{
}

Joint::Joint(std::string name, float radius, math::Vector3<float> const& length,
             math::Vector3<float> const& inertia, math::Vector3<float> const& externalForce,
             math::Vector3<float> const& position, math::Vector3<float> const& velocity,
             math::Vector3<float> const& acceleration, float mass, float mu)
    : DynamicObject(position, velocity, acceleration, mass, mu),
      jointName(std::move(name)),
      radius(radius),
      length(length),
      inertia(inertia),
      externalForce(externalForce)
{
}

Joint::~Joint() {}

std::string const& Joint::getJointName() const { return jointName; }
void Joint::setJointName(std::string name) { jointName = std::move(name); }
float Joint::getRadius() const { return radius; }
void Joint::setRadius(float r) { radius = r; }
math::Vector3<float> Joint::getLength() const { return length; }
void Joint::setLength(math::Vector3<float> l) { length = l; }
math::Vector3<float> Joint::getInertia() const { return inertia; }
void Joint::setInertia(math::Vector3<float> i) { inertia = i; }
math::Vector3<float> Joint::getExternalForce() const { return externalForce; }
void Joint::setExternalForce(math::Vector3<float> f) { externalForce = f; }

HingeJoint::HingeJoint() : Joint(""), JointAlphaValue(0) {}

HingeJoint::HingeJoint(std::string const& name, float alpha) : Joint(name), JointAlphaValue(alpha) {}

// Forwards to the copy constructor, so name, rate and physical values come along; the pointer must
// not be null.
HingeJoint::HingeJoint(HingeJoint const* other) : HingeJoint(*other) {}

HingeJoint::~HingeJoint() {}

float HingeJoint::getJointAlphaValue() const { return JointAlphaValue; }

void HingeJoint::setJointAlphaValue(float alpha) { JointAlphaValue = alpha; }

void HingeJoint::setJointAlphaValueAndVelocity(float alpha, float deltaTime)
{
    // Computed before the old angle is overwritten below. Going from 10 to 12 degrees in a step of
    // 0.02 gives a rate of 100.
    float rate = deltaTime == 0 ? 0.0f : (alpha - JointAlphaValue) / deltaTime;
    velocity = math::Vector3<float>(rate, 0, 0);
    JointAlphaValue = alpha;
}

bool HingeJoint::isequal(HingeJoint const& other, float tolerance) const
{
    // Strict: 10 and 10.5 with a tolerance of 0.5 are not equal. Angles are not wrapped, so 179
    // and -179 differ by 358. A NaN never matches.
    return std::fabs(JointAlphaValue - other.JointAlphaValue) < tolerance;
}

bool HingeJoint::isequal(HingeJoint const* other, float tolerance) const { return isequal(*other, tolerance); }
