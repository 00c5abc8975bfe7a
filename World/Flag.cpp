/*
 * Places a landmark from the configured field sizes, with the origin at the field's centre. The
 * constructor starts at the origin and then calls setFlagType, so an unknown type stays at (0, 0,
 * 0).
 */
#include "World/Flag.h"

Flag::Flag(FlagType t) : StaticObject(math::Vector3<float>(0, 0, 0)), config(), flagType(t)
{
    // Runs Flag's own version even for a derived object, whose part is not built yet.
    setFlagType(t);
}

Flag::~Flag() {}

void Flag::setFlagType(FlagType t)
{
    flagType = t;
    float length = config["WorldModelParameters"]["Field"]["Length"].asFloat();
    float width = config["WorldModelParameters"]["Field"]["Width"].asFloat();
    float goalWidth = config["WorldModelParameters"]["Field"]["GoalWidth"].asFloat();
    // Halves, measured from the centre: a length of 30 and a width of 20 put F1L at (-15, 10, 0).
    float x = length / 2;
    float y = width / 2;
    float g = goalWidth / 2;
    switch (t) {
    case F1L: position = math::Vector3<float>(-x, y, 0); break;
    case F1R: position = math::Vector3<float>(x, y, 0); break;
    case F2L: position = math::Vector3<float>(-x, -y, 0); break;
    case F2R: position = math::Vector3<float>(x, -y, 0); break;
    case G1L: position = math::Vector3<float>(-x, g, 0); break;
    case G1R: position = math::Vector3<float>(x, g, 0); break;
    case G2L: position = math::Vector3<float>(-x, -g, 0); break;
    case G2R: position = math::Vector3<float>(x, -g, 0); break;
    default: break;
    }
}

FlagType Flag::getFlagType() const { return flagType; }
