#ifndef VELMOR_WORLD_SIDE_H
#define VELMOR_WORLD_SIDE_H

#include <cstdint>

// A limb's side, and which half of the field is the player's own: 0 none (the head), 1 left, 2 right.
// The fixed 32-bit underlying type keeps any number a valid value.
enum Side : std::int32_t {
    SIDE_NONE = 0,
    SIDE_LEFT = 1,
    SIDE_RIGHT = 2
};

#endif
