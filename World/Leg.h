#ifndef VELMOR_WORLD_LEG_H
#define VELMOR_WORLD_LEG_H

#include <cstddef>

#include "World/DynamicObject.h"
#include "World/Joint.h"
#include "World/Side.h"

// A leg with six joints: 0 rotation "le1", 1 hip X "le2", 2 hip Y "le3", 3 knee "le4", 4 foot X "le5",
// 5 foot Y "le6", each name prefixed "r" for side 2 and "l" otherwise, and the foot's pressure force and
// contact point. The getters are const and give changeable references: the joint reader writes through
// them.
class Leg : public DynamicObject {
public:
    // Side 0, six unnamed joints at angle 0, foot values 0.
    Leg();
    explicit Leg(Side side);
    // Everything copied, base and foot values included.
    Leg(Leg const& other);
    // Side and joints copied; base and foot values start at 0.
    explicit Leg(Leg const* other);
    Leg(std::nullptr_t) = delete;
    Leg& operator=(Leg const&) = default;
    virtual ~Leg();

    HingeJoint& getRotation() const;
    HingeJoint& getHipX() const;
    HingeJoint& getHipY() const;
    HingeJoint& getKnee() const;
    HingeJoint& getFootX() const;
    HingeJoint& getFootY() const;
    void setRotation(HingeJoint const& joint);
    void setHipX(HingeJoint const& joint);
    void setHipY(HingeJoint const& joint);
    void setKnee(HingeJoint const& joint);
    void setFootX(HingeJoint const& joint);
    void setFootY(HingeJoint const& joint);
    Side getSide() const;
    void setSide(Side side);

    // Index 0 to 5; any other index gives joint 0.
    HingeJoint& getHingeJoint(unsigned int index) const;
    // Index 0 to 5; any other index changes nothing.
    void setHingeJoint(unsigned int index, HingeJoint const& joint);

    math::Vector3<float> getFRPForce() const;
    math::Vector3<float> getFRPContactPoint() const;
    void setFRPForce(math::Vector3<float> force);
    void setFRPContactPoint(math::Vector3<float> contactPoint);

    // Joints 0 to 3 within the tolerance; the foot joints 4 and 5 within 0.5 when the tolerance is
    // exactly the float 0.1, else within the tolerance.
    bool isequal(Leg const& other, float tolerance) const;
    bool isequal(Leg const* other, float tolerance) const;

private:
    Side side;
    HingeJoint rotation;
    HingeJoint hipX;
    HingeJoint hipY;
    HingeJoint knee;
    HingeJoint footX;
    HingeJoint footY;
    math::Vector3<float> FRPForce;
    math::Vector3<float> FRPContactPoint;
};

#endif
