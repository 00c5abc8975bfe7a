#ifndef VELMOR_WORLD_SIDE_H
#define VELMOR_WORLD_SIDE_H

#include <cstdint>

#include "Utilities/Vector3.h"

// A limb's side, and which half of the field is the player's own: 0 none (the head), 1 left, 2 right.
// The fixed 32-bit underlying type keeps any number a valid value.
enum Side : std::int32_t {
    SIDE_NONE = 0,
    SIDE_LEFT = 1,
    SIDE_RIGHT = 2
};

// A field point as the team of that side sees it: x from its own goal towards the other one, y to its
// own left. The right team plays towards -x, so its view is the field turned half round; any other side
// sees the field as it is. The half turn is its own inverse: a point of the team's view given here comes
// back as the field's. Each coordinate is subtracted from 0, so a 0 stays +0 in either view.
inline math::Vector3<float> teamFrame(Side side, math::Vector3<float> const& point)
{
    if (side != SIDE_RIGHT)
        return point;
    return math::Vector3<float>(0.0f - point.x, 0.0f - point.y, point.z);
}

#endif
