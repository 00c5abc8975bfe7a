/*
 * Stores a ball's radius and a counter on top of the moving-object values; the count starts at 0
 * and changes only through setPositionCount, so callers advance and reset it.
 */
#include "World/Ball.h"

Ball::Ball(math::Vector3<float> const& position, math::Vector3<float> const& velocity,
           math::Vector3<float> const& acceleration, float mass, float mu, float radius)
    : DynamicObject(position, velocity, acceleration, mass, mu), radius(radius), positionCount(0)
{
}

Ball::~Ball() {}

float Ball::getRadius() const { return radius; }
void Ball::setRadius(float r) { radius = r; }
int Ball::getPositionCount() const { return positionCount; }
void Ball::setPositionCount(int count) { positionCount = count; }
