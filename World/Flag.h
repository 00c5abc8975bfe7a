#ifndef VELMOR_WORLD_FLAG_H
#define VELMOR_WORLD_FLAG_H

#include "Utilities/Config.h"
#include "World/StaticObject.h"

// The eight landmarks, named as in the vision block; the value indexes the world model's flag table.
// The fixed underlying type keeps any int a valid value.
enum FlagType : int {
    F1L = 0,
    F1R = 1,
    F2L = 2,
    F2R = 3,
    G1L = 4,
    G1R = 5,
    G2L = 6,
    G2R = 7
};

// A corner flag or goal post at its fixed field position, read from "WorldModelParameters".
class Flag : public StaticObject {
public:
    explicit Flag(FlagType t);
    virtual ~Flag();

    // Reads Length, Width and GoalWidth and places the flag; an unknown type keeps the position.
    virtual void setFlagType(FlagType t);
    FlagType getFlagType() const;

private:
    Config config;
    FlagType flagType;
};

#endif
