#ifndef VELMOR_WORLD_STATICOBJECT_H
#define VELMOR_WORLD_STATICOBJECT_H

#include "World/Object.h"

// A thing that never moves.
class StaticObject : public Object {
public:
    explicit StaticObject(math::Vector3<float> const& position);
    virtual ~StaticObject();
};

#endif
