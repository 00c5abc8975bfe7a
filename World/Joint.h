#ifndef VELMOR_WORLD_JOINT_H
#define VELMOR_WORLD_JOINT_H

#include <cstddef>
#include <string>

#include "World/DynamicObject.h"

// A joint of the robot under its effector name, with its physical description.
class Joint : public DynamicObject {
public:
    // Every other value 0.
    explicit Joint(std::string const& name);
    Joint(std::string name, float radius, math::Vector3<float> const& length,
          math::Vector3<float> const& inertia, math::Vector3<float> const& externalForce,
          math::Vector3<float> const& position, math::Vector3<float> const& velocity,
          math::Vector3<float> const& acceleration, float mass, float mu);
    Joint(Joint const&) = default;
    Joint& operator=(Joint const&) = default;
    virtual ~Joint();

    std::string const& getJointName() const;
    void setJointName(std::string name);
    float getRadius() const;
    void setRadius(float radius);
    math::Vector3<float> getLength() const;
    void setLength(math::Vector3<float> length);
    math::Vector3<float> getInertia() const;
    void setInertia(math::Vector3<float> inertia);
    math::Vector3<float> getExternalForce() const;
    void setExternalForce(math::Vector3<float> externalForce);

protected:
    std::string jointName;
    float radius;
    math::Vector3<float> length;
    math::Vector3<float> inertia;
    math::Vector3<float> externalForce;
};

// A joint turning about one axis; its angle in degrees as the server reports it.
class HingeJoint : public Joint {
public:
    // Unnamed, angle 0.
    HingeJoint();
    HingeJoint(std::string const& name, float alpha);
    HingeJoint(HingeJoint const& other) = default;
    explicit HingeJoint(HingeJoint const* other);
    HingeJoint(std::nullptr_t) = delete;
    HingeJoint& operator=(HingeJoint const&) = default;
    virtual ~HingeJoint();

    float getJointAlphaValue() const;
    // Sets the angle only; the velocity stays.
    void setJointAlphaValue(float alpha);
    // Stores the angle and, in the velocity's x, the change per time step (0 for a step of 0).
    void setJointAlphaValueAndVelocity(float alpha, float deltaTime);

    // True when the angles differ by strictly less than the tolerance (degrees).
    bool isequal(HingeJoint const& other, float tolerance) const;
    bool isequal(HingeJoint const* other, float tolerance) const;

private:
    float JointAlphaValue;
};

#endif
