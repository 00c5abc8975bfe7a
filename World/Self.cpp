/*
 * These constructors create a Body on the heap that the destructor deletes, while the static
 * lastPosition is shared by all instances.
 */
#include "World/Self.h"

#include "World/Body.h"

math::Vector3<float> Self::lastPosition(0, 0, 0);

Self::Self(math::Vector3<float> const& position, math::Vector3<float> const& velocity,
           math::Vector3<float> const& acceleration, float mass, float mu)
    : Player(position, velocity, acceleration, mass, mu),
      body(new Body()),
      lastCommand(nullptr),
      polarPosition(0, 0, 0),
      bodyDirection(0),
      gyroRate(0, 0, 0) {}

// The body is cloned so that each object deletes its own; the uniform number restarts at 0.
Self::Self(Self const* other)
    : Player(other->getPosition(), other->getVelocity(), other->getAcceleration(), other->getMass(),
             other->getMu()),
      body(new Body(*other->body)),
      lastCommand(nullptr),
      polarPosition(0, 0, 0),
      bodyDirection(0),
      gyroRate(0, 0, 0) {}

// The cast picks the const overload; without it this constructor would delegate to itself.
Self::Self(Self* other) : Self(static_cast<Self const*>(other)) {}

Self::~Self() {
    delete body;
}
