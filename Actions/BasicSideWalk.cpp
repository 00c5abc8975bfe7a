#include "Actions/BasicSideWalk.h"

#include <iostream>

#include "Commands/Command.h"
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
        // The skills step to the robot's own left or right.
        float const own = basics::teamFrame(world, math::Vector3<float>(0.0f, y, 0.0f)).y;
        float const target = basics::teamFrame(world, math::Vector3<float>(0.0f, targetY, 0.0f)).y;
        sideWalkSide = own > target ? "RightSideWalk" : "LeftSideWalk";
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
