#ifndef VELMOR_ACTIONS_BASICTURN_H
#define VELMOR_ACTIONS_BASICTURN_H

#include "Actions/BasicAction.h"
#include "Skills/ConfigSkill.h"

class Command;
class WorldModel;

// Turning on the spot. The turn's state lives in the statics: the family's skill player, the
// signed sum of the steps started (left negative) and the size of the step chosen last.
class BasicTurn : public BasicAction
{
public:
    explicit BasicTurn(bool discardCommand);
    virtual ~BasicTurn();

    virtual Command* getCommand() = 0;
    virtual bool isFinished();
    virtual bool isCurrentSkillFinished();

    float getDeltaAngle();
    bool isOneTurnPossible();
    // Both act on the statics only.
    void setDoAngle(float angle);
    ConfigSkill* getConfigSkill() const;

    static ConfigSkill configSkill;
    static float doAngle;
    static float turnAngle;

protected:
    float deltaAngle;
    bool oneTurnPossible;
};

// Turns by an angle in degrees (negative left) in steps of 40, 30, 25, 15, 10 or 5, counted
// open-loop, and ends with "Stop" once within 5.1 degrees.
class TurnAngle : public BasicTurn
{
public:
    TurnAngle();
    TurnAngle(float angle, WorldModel const& world, float, bool discardCommand);
    virtual ~TurnAngle();

    virtual Command* getCommand();
    virtual bool isFinished();
    // Hands the command over and keeps none.
    Command* releaseCommand();

private:
    // Picks the step for the remaining angle, stores it in turnAngle, adds it to doAngle and
    // returns the step skill's name.
    static std::string chooseStep(float angle);

    Command* command;
};

// A member of the turning family that decides nothing and makes no command.
class TurnToAngle : public BasicTurn
{
public:
    TurnToAngle(float, WorldModel const& world, float, bool discardCommand);
    virtual ~TurnToAngle();

    virtual Command* getCommand();

private:
    Command* command;
};

#endif
