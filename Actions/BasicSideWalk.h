#ifndef VELMOR_ACTIONS_BASICSIDEWALK_H
#define VELMOR_ACTIONS_BASICSIDEWALK_H

#include <string>

#include "Actions/BasicAction.h"
#include "Skills/ConfigSkill.h"

// Steps sideways towards a field y, to the robot's own left or right as its heading faces. The side is
// chosen on the first construction and again each time the side step skill has passed its last
// step; it never completes as an action.
class BasicSideWalk : public BasicAction
{
public:
    BasicSideWalk(WorldModel const& world, float targetY, bool discardCommand);
    virtual ~BasicSideWalk();

    // The command is kept even when built with discardCommand.
    virtual Command* getCommand();
    virtual bool isFinished();
    virtual bool isCurrentSkillFinished();

    static std::string sideWalkSide;
    static ConfigSkill configSkill;
    static bool firstFinished;

private:
    Command* command;
};

#endif
