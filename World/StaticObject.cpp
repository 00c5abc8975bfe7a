/*
 * Hands the given position to Object and adds nothing more.
 */
#include "World/StaticObject.h"

StaticObject::StaticObject(math::Vector3<float> const& position) : Object(position) {}

StaticObject::~StaticObject() {}
