#include "Actions/BasicAction.h"

#include "Commands/Command.h"
#include "Skills/ConfigSkill.h"
#include "Utilities/Debugger.h"
#include "World/WorldModel.h"

BasicAction::BasicAction(bool discardCommand) : successRate(0.0f), discardCommand(discardCommand)
{
}

BasicAction::~BasicAction()
{
}

bool BasicAction::isFinished()
{
    return true;
}

bool BasicAction::isCurrentSkillFinished()
{
    return true;
}

float BasicAction::getSuccessRate() const
{
    return successRate;
}

// Ignores discardCommand, so its caller gets a copy in either case.
Command* BasicAction::requestSkill(ConfigSkill& player, std::string const& name, WorldModel const& world)
{
    return new Command(player.getConfigCommandSkill(name, &world));
}

Command* BasicAction::playSkill(ConfigSkill& player, std::string const& name, WorldModel const& world) const
{
    // The player is asked even when the copy is discarded, because asking is what plays the step.
    Command* const step = player.getConfigCommandSkill(name, &world);
    return discardCommand ? nullptr : new Command(step);
}

Command* BasicAction::playSkillStateMachine(ConfigSkill& player, std::string const& skill, WorldModel const& world)
{
    // Both values describe the previous cycle, so they are read before anything is played.
    bool finished = player.isFinished();
    std::string current = player.getCurrentSkillName();
    if (!finished)
    {
        if (current == "@")
        {
            player.setCurrentConfigStepNumber(0);
            return playSkill(player, skill, world);
        }
        return playSkill(player, current, world);
    }
    if (current == "Stop")
    {
        successRate = 100.0f;
        return playSkill(player, current, world);
    }
    // Without the reset, "Stop" would begin at the step number the finished skill left.
    player.setCurrentConfigStepNumber(0);
    return playSkill(player, "Stop", world);
}

Command* BasicAction::playStopEnding(ConfigSkill& player, WorldModel const& world)
{
    LogStream& log = Debugger::logg("Main");
    log << "LeftTurn Angle Else : " << std::endl;
    std::string current = player.getCurrentSkillName();
    if (current == "Stop")
    {
        log << "LeftTurn Angle Else if 1 : " << std::endl;
        successRate = 100.0f;
        return playSkill(player, current, world);
    }
    log << "LeftTurn Angle Else if 2 : " << std::endl;
    player.setCurrentConfigStepNumber(0);
    return playSkill(player, "Stop", world);
}

