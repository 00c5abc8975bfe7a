/*
 * Plays one step of "Style" per construction; the static player carries the position on to the
 * next object.
 */
#include "Actions/BasicStyle.h"

#include "Commands/Command.h"

ConfigSkill BasicStyle::configSkill;

BasicStyle::BasicStyle(WorldModel const& world, bool discardCommand) : BasicAction(discardCommand), command(nullptr)
{
    command = playSkill(configSkill, "Style", world);
}

BasicStyle::~BasicStyle()
{
}

Command* BasicStyle::getCommand()
{
    return command;
}
