#ifndef VELMOR_WORLD_ARM_H
#define VELMOR_WORLD_ARM_H

#include <cstddef>

#include "World/DynamicObject.h"
#include "World/Joint.h"
#include "World/Side.h"

// An arm with four joints: 0 shoulder X "ae1", 1 shoulder Y "ae2", 2 elbow "ae3", 3 rotation "ae4",
// each name prefixed "r" for side 2 and "l" otherwise.
// The getters are const and give changeable references: the joint reader writes through them.
class Arm : public DynamicObject {
public:
    // Side 0, four unnamed joints at angle 0.
    Arm();
    explicit Arm(Side side);
    // Side and joints copied; the base values start at 0.
    Arm(Arm const& other);
    explicit Arm(Arm const* other);
    Arm(std::nullptr_t) = delete;
    Arm& operator=(Arm const&) = default;
    virtual ~Arm();

    HingeJoint& getShoulderX() const;
    HingeJoint& getShoulderY() const;
    HingeJoint& getElbow() const;
    HingeJoint& getRotation() const;
    void setShoulderX(HingeJoint const& joint);
    void setShoulderY(HingeJoint const& joint);
    void setElbow(HingeJoint const& joint);
    void setRotation(HingeJoint const& joint);
    Side getSide() const;
    void setSide(Side side);

    // Index 0 to 3; any other index gives joint 0.
    HingeJoint& getHingeJoint(unsigned int index) const;
    // Index 0 to 3; any other index changes nothing.
    void setHingeJoint(unsigned int index, HingeJoint const& joint);

    bool isequal(Arm const& other, float tolerance) const;
    bool isequal(Arm const* other, float tolerance) const;

private:
    Side side;
    HingeJoint shoulderX;
    HingeJoint shoulderY;
    HingeJoint elbow;
    HingeJoint rotation;
};

#endif
