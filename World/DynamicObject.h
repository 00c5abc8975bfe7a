/*
 * Declares the base shared by joints, limbs, the ball and players, which adds motion values to a
 * position. Derived classes pass the five starting values up to the constructor, and copying is
 * the implicit member by member one.
 */
#ifndef VELMOR_WORLD_DYNAMICOBJECT_H
#define VELMOR_WORLD_DYNAMICOBJECT_H

#include "World/Object.h"

// A thing that moves: velocity, acceleration, mass and friction coefficient.
class DynamicObject : public Object {
public:
    DynamicObject(math::Vector3<float> const& position, math::Vector3<float> const& velocity,
                  math::Vector3<float> const& acceleration, float mass, float mu);
    virtual ~DynamicObject();

    math::Vector3<float> const& getVelocity() const;
    math::Vector3<float> const& getAcceleration() const;
    float getMass() const;
    float getMu() const;

    void setVelocity(math::Vector3<float> const& velocity);
    void setAcceleration(math::Vector3<float> const& acceleration);
    void setMass(float mass);
    void setMu(float mu);

protected:
    // Protected, not private: HingeJoint writes its turning rate here directly.
    math::Vector3<float> velocity;
    math::Vector3<float> acceleration;
    float mass;
    float mu;
};

#endif
