/*
 * Adds a uniform number to the moving-object values; it starts at 0 and setUnum accepts any int.
 */
#include "World/Player.h"

Player::Player(math::Vector3<float> const& position, math::Vector3<float> const& velocity,
               math::Vector3<float> const& acceleration, float mass, float mu)
    : DynamicObject(position, velocity, acceleration, mass, mu), unum(0)
{
}

Player::~Player() {}

int Player::getUnum() const { return unum; }
void Player::setUnum(int n) { unum = n; }
