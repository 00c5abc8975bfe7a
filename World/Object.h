#ifndef VELMOR_WORLD_OBJECT_H
#define VELMOR_WORLD_OBJECT_H

#include "Utilities/Vector3.h"

// A thing on the field: a position in the field frame (metres).
class Object {
public:
    explicit Object(math::Vector3<float> const& position);
    virtual ~Object();

    math::Vector3<float> const& getPosition() const;
    void setPosition(math::Vector3<float> const& position);

protected:
    math::Vector3<float> position;
};

#endif
