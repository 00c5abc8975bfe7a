#ifndef VELMOR_WORLD_PLAYER_H
#define VELMOR_WORLD_PLAYER_H

#include "World/DynamicObject.h"

// A player on the field with its uniform number.
class Player : public DynamicObject {
public:
    Player(math::Vector3<float> const& position, math::Vector3<float> const& velocity,
           math::Vector3<float> const& acceleration, float mass, float mu);
    virtual ~Player();

    int getUnum() const;
    void setUnum(int unum);

protected:
    int unum;
};

#endif
