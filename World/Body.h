#ifndef VELMOR_WORLD_BODY_H
#define VELMOR_WORLD_BODY_H

#include "World/Arm.h"
#include "World/Head.h"
#include "World/Leg.h"

// The robot's limbs by value: head (side 0), right arm (2), left arm (1), right leg (2), left leg (1).
// The getters are const and give changeable references: the joint reader writes through them.
class Body {
public:
    // Every joint angle 0, every foot value 0.
    Body();
    // Head and arms by their copy constructors (base values 0), legs whole (foot values included).
    Body(Body const& other);
    Body& operator=(Body const&) = default;
    virtual ~Body();

    Head& getHead() const;
    Arm& getRightArm() const;
    Arm& getLeftArm() const;
    Leg& getRightLeg() const;
    Leg& getLeftLeg() const;

    // Assign the given limb's joints whole, names included; side, base and foot values stay.
    void setHead(Head const& head);
    void setRightArm(Arm const& arm);
    void setLeftArm(Arm const& arm);
    void setRightLeg(Leg const& leg);
    void setLeftLeg(Leg const& leg);

    // Arms and legs within the tolerance (degrees), with the legs' ankle rule; the head is not compared.
    bool isequal(Body const& other, float tolerance) const;
    bool isequal(Body const* other, float tolerance) const;

private:
    Head head;
    Arm rightArm;
    Arm leftArm;
    Leg rightLeg;
    Leg leftLeg;
};

#endif
