#ifndef VELMOR_ACTIONS_BASICSTANDUP_H
#define VELMOR_ACTIONS_BASICSTANDUP_H

#include "Actions/BasicAction.h"
#include "Skills/ConfigSkill.h"

// Gets the robot up after a fall. A start plays "FrontStandUp" or "BackStandUp" from step 0,
// chosen by the left foot's contact point; later cycles continue it and end it with "Stop".
class BasicStandUp : public BasicAction
{
public:
    BasicStandUp(WorldModel const& world, bool startStandUp, bool discardCommand);
    virtual ~BasicStandUp();

    virtual Command* getCommand();
    virtual bool isFinished();

    static ConfigSkill configSkill;

private:
    Command* command;
};

#endif
