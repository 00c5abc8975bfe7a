/*
 * Advances a stand-up motion by one step per construction, using a static player to remember the
 * motion between objects. The caller asks for a start once and then passes false, as each start
 * goes back to step 0.
 */
#include "Actions/BasicStandUp.h"

#include "Commands/Command.h"
#include "World/Body.h"
#include "World/Leg.h"
#include "World/Self.h"
#include "World/WorldModel.h"

ConfigSkill BasicStandUp::configSkill;

BasicStandUp::BasicStandUp(WorldModel const& world, bool startStandUp, bool discardCommand)
    : BasicAction(discardCommand), command(nullptr)
{
    if (startStandUp)
    {
        // A contact y of exactly zero matches neither test below, so "Front" stands.
        std::string side = "Front";
        Leg const& leftLeg = world.getSelf()->getBody()->getLeftLeg();
        if (leftLeg.getFRPContactPoint().y > 0.0f)
            side = "Front";
        if (leftLeg.getFRPContactPoint().y < 0.0f)
            side = "Back";
        configSkill.setCurrentConfigStepNumber(0);
        command = playSkill(configSkill, side + "StandUp", world);
    }
    else if (!configSkill.isFinished())
        command = playSkill(configSkill, configSkill.getCurrentSkillName(), world);
    else
        command = playStopEnding(configSkill, world);
}

BasicStandUp::~BasicStandUp()
{
}

Command* BasicStandUp::getCommand()
{
    return command;
}

bool BasicStandUp::isFinished()
{
    return successRate == 100.0f;
}
