#ifndef VELMOR_WORLD_BALL_H
#define VELMOR_WORLD_BALL_H

#include "World/DynamicObject.h"

// The ball: its radius and the number of vision blocks since it was last seen.
class Ball : public DynamicObject {
public:
    Ball(math::Vector3<float> const& position, math::Vector3<float> const& velocity,
         math::Vector3<float> const& acceleration, float mass, float mu, float radius);
    virtual ~Ball();

    float getRadius() const;
    void setRadius(float radius);
    int getPositionCount() const;
    void setPositionCount(int count);

private:
    float radius;
    int positionCount;
};

#endif
