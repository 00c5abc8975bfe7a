/*
 * Plays the left kick one step per construction, with the static player carrying progress between
 * objects. Success shows only in the object that finds "Stop" finished; the caller must take the
 * command, since the destructor leaves it.
 */
#include "Actions/BasicKick.h"

#include "Commands/Command.h"

std::string BasicKick::kickSide = "";
ConfigSkill BasicKick::configSkill;

BasicKick::BasicKick(WorldModel const& world, bool discardCommand) : BasicAction(discardCommand), command(nullptr)
{
    kickSide = "LeftKick";
    command = playSkillStateMachine(configSkill, kickSide, world);
}

BasicKick::~BasicKick()
{
}

Command* BasicKick::getCommand()
{
    return command;
}

bool BasicKick::isFinished()
{
    return successRate == 100.0f;
}

bool BasicKick::isCurrentSkillFinished()
{
    return configSkill.isFinished();
}

ConfigSkill* BasicKick::getConfigSkill() const
{
    return &configSkill;
}
