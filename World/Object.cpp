/*
 * Stores a position and hands it out by reference, so later changes show through it.
 */
#include "World/Object.h"

Object::Object(math::Vector3<float> const& position) : position(position) {}

Object::~Object() {}

math::Vector3<float> const& Object::getPosition() const { return position; }

void Object::setPosition(math::Vector3<float> const& newPosition) { position = newPosition; }
