#ifndef VELMOR_ACTIONS_BASICSTYLE_H
#define VELMOR_ACTIONS_BASICSTYLE_H

#include "Actions/BasicAction.h"
#include "Skills/ConfigSkill.h"

// The opening motion: plays "Style" from wherever the shared step counter stands, with no ending.
class BasicStyle : public BasicAction
{
public:
    BasicStyle(WorldModel const& world, bool discardCommand);
    virtual ~BasicStyle();

    virtual Command* getCommand();

    static ConfigSkill configSkill;

private:
    Command* command;
};

#endif
