#ifndef VELMOR_WORLD_HEAD_H
#define VELMOR_WORLD_HEAD_H

#include <cstddef>

#include "World/DynamicObject.h"
#include "World/Joint.h"
#include "World/Side.h"

// The head with its two neck joints: 0 "he1" (pan), 1 "he2" (tilt).
// The getters are const and give changeable references: the joint reader writes through them.
class Head : public DynamicObject {
public:
    // Side 0, two unnamed joints at angle 0.
    Head();
    explicit Head(Side side);
    // Side and joints copied; the base values start at 0.
    Head(Head const& other);
    explicit Head(Head const* other);
    Head(std::nullptr_t) = delete;
    Head& operator=(Head const&) = default;
    virtual ~Head();

    HingeJoint& getNeckX() const;
    HingeJoint& getNeckY() const;
    void setNeckX(HingeJoint const& joint);
    void setNeckY(HingeJoint const& joint);
    Side getSide() const;
    void setSide(Side side);

    // Index 0 or 1; any other index gives joint 0.
    HingeJoint& getHingeJoint(unsigned int index) const;
    // Index 0 or 1; any other index changes nothing.
    void setHingeJoint(unsigned int index, HingeJoint const& joint);

    bool isequal(Head const& other, float tolerance) const;
    bool isequal(Head const* other, float tolerance) const;

private:
    Side side;
    HingeJoint neckX;
    HingeJoint neckY;
};

#endif
