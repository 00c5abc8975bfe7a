#include "Actions/BasicSideWalk.h"

#include <cmath>
#include <iostream>

#include "Commands/Command.h"
#include "Utilities/BasicCMath.h"
#include "Utilities/Str.h"
#include "World/Self.h"
#include "World/WorldModel.h"

std::string BasicSideWalk::sideWalkSide = "";
ConfigSkill BasicSideWalk::configSkill;
bool BasicSideWalk::firstFinished = false;

BasicSideWalk::BasicSideWalk(WorldModel const& world, float targetY, bool discardCommand)
    : BasicAction(discardCommand), command(nullptr)
{
    float y = world.getSelf()->getPosition().y;
    // Both lines in one write, the numbers as the console's default format writes them.
    std::string lines = " y ";
    classic::append(lines, targetY);
    lines += "\n getY ";
    classic::append(lines, y);
    std::cout << lines << std::endl;
    if (!firstFinished || configSkill.isFinished())
    {
        // The skills step to the robot's own left or right: field y grows to its left while it faces
        // the +x half of the field, to its right while it faces the -x half.
        double const facing = std::cos(world.getSelf()->getBodyDirection() * (math::pi / 180.0));
        bool const facesMinusX = std::isfinite(facing) && facing < 0.0;
        // Level with the target, either step does: the left one is taken.
        bool const left = targetY == y || (targetY > y) != facesMinusX;
        sideWalkSide = left ? "LeftSideWalk" : "RightSideWalk";
        firstFinished = true;
    }
    command = requestSkill(configSkill, sideWalkSide, world);
}

BasicSideWalk::~BasicSideWalk()
{
}

Command* BasicSideWalk::getCommand()
{
    return command;
}

bool BasicSideWalk::isFinished()
{
    return successRate == 100.0f;
}

bool BasicSideWalk::isCurrentSkillFinished()
{
    return configSkill.isFinished();
}
