#ifndef VELMOR_ACTIONS_BASICKICK_H
#define VELMOR_ACTIONS_BASICKICK_H

#include <string>

#include "Actions/BasicAction.h"
#include "Skills/ConfigSkill.h"

// The kick: "LeftKick" through the skill state machine, ended by "Stop".
class BasicKick : public BasicAction
{
public:
    BasicKick(WorldModel const& world, bool discardCommand);
    virtual ~BasicKick();

    virtual Command* getCommand();
    virtual bool isFinished();
    virtual bool isCurrentSkillFinished();

    // The family's player; acts on the static only.
    ConfigSkill* getConfigSkill() const;

    static std::string kickSide;
    static ConfigSkill configSkill;

private:
    Command* command;
};

#endif
