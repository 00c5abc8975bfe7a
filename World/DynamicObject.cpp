/*
 * Stores motion and physical values on top of the position kept by Object. Values are taken as
 * given, without range checks. Nothing here links them: setting a velocity moves nothing and
 * leaves the acceleration alone.
 */
#include "World/DynamicObject.h"

DynamicObject::DynamicObject(math::Vector3<float> const& position, math::Vector3<float> const& velocity,
                             math::Vector3<float> const& acceleration, float mass, float mu)
    : Object(position), velocity(velocity), acceleration(acceleration), mass(mass), mu(mu)
{
}

DynamicObject::~DynamicObject() {}

// A reference to the member, so a kept one shows later changes.
math::Vector3<float> const& DynamicObject::getVelocity() const { return velocity; }
math::Vector3<float> const& DynamicObject::getAcceleration() const { return acceleration; }
float DynamicObject::getMass() const { return mass; }
float DynamicObject::getMu() const { return mu; }

void DynamicObject::setVelocity(math::Vector3<float> const& v) { velocity = v; }
void DynamicObject::setAcceleration(math::Vector3<float> const& a) { acceleration = a; }
void DynamicObject::setMass(float m) { mass = m; }
void DynamicObject::setMu(float m) { mu = m; }
