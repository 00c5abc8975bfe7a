/*
 * Turns the robot by playing fixed-size turn skills until their sum comes close to the wanted
 * angle. Each TurnAngle construction either continues the running step, picks the next one or
 * plays the ending. No heading is measured here: doAngle adds up the steps as they are started.
 * Before a new turn the caller must set doAngle to 0, name the player's skill "@" and clear its
 * finished flag, as the walk does.
 */
#include "Actions/BasicTurn.h"

#include <cmath>

#include "Commands/Command.h"
#include "Utilities/Debugger.h"
#include "Utilities/Str.h"

ConfigSkill BasicTurn::configSkill;
float BasicTurn::doAngle = 0.0f;
float BasicTurn::turnAngle = 0.0f;

BasicTurn::BasicTurn(bool discardCommand) : BasicAction(discardCommand), deltaAngle(0.0f), oneTurnPossible(false)
{
}

BasicTurn::~BasicTurn()
{
}

bool BasicTurn::isFinished()
{
    return true;
}

bool BasicTurn::isCurrentSkillFinished()
{
    return configSkill.isFinished();
}

float BasicTurn::getDeltaAngle()
{
    return deltaAngle;
}

bool BasicTurn::isOneTurnPossible()
{
    return oneTurnPossible;
}

void BasicTurn::setDoAngle(float angle)
{
    doAngle = angle;
}

ConfigSkill* BasicTurn::getConfigSkill() const
{
    return &configSkill;
}

TurnAngle::TurnAngle() : BasicTurn(false), command(nullptr)
{
}

// The largest step that fits is taken, and anything under 10 gets a step of 5. For -37 the steps
// are 30 and 5 to the left, bringing doAngle to -30 and then -35; the remaining 2 ends the turn.
std::string TurnAngle::chooseStep(float angle)
{
    float remaining = std::fabs(angle - doAngle);
    if (remaining >= 40.0f)
        turnAngle = 40.0f;
    else if (remaining >= 30.0f)
        turnAngle = 30.0f;
    else if (remaining >= 25.0f)
        turnAngle = 25.0f;
    else if (remaining >= 15.0f)
        turnAngle = 15.0f;
    else if (remaining >= 10.0f)
        turnAngle = 10.0f;
    else
        turnAngle = 5.0f;
    // The direction follows the sign of the whole angle, not of the remainder; an angle of 0
    // counts as right.
    if (angle < 0.0f)
        doAngle -= turnAngle;
    else
        doAngle += turnAngle;
    return (angle < 0.0f ? "TurnLeft" : "TurnRight") + Str(turnAngle).b_value(std::string());
}

TurnAngle::TurnAngle(float angle, WorldModel const& world, float, bool discardCommand)
    : BasicTurn(discardCommand), command(nullptr)
{
    LogStream& log = Debugger::logg("Main");
    log << "LeftTurnAngle : " << std::endl;

    std::string current = configSkill.getCurrentSkillName();
    bool finished = configSkill.isFinished();
    log << " angle : " << angle << " doAngle : " << doAngle << " turnAngle : " << turnAngle << " finished : "
        << finished << " config Skill name : " << current << std::endl;

    if (finished)
    {
        log << "LeftTurnAngle if 1 : " << std::endl;
        log << "LEVEL 2 :  : : " << " angle : " << angle << " doAngle : " << doAngle << " turnAngle : " << turnAngle
            << " finished : " << finished << std::endl;
        // The margin lies just above the smallest step. An angle of 0 on a fresh turn still plays
        // a step of 5, and the difference of 5 then ends it.
        if (std::fabs(angle - doAngle) <= 5.1f)
        {
            command = playStopEnding(configSkill, world);
        }
        else
        {
            std::string step = chooseStep(angle);
            log << "LLLLLLLLLLLLLLLLLLLLLLLLL" << std::endl;
            // An angle of 80 takes two equal steps of 40, so the second resumes at the loop step;
            // a different step starts from 0.
            configSkill.setCurrentConfigStepNumber(step == current ? configSkill.getConfigLoopStepNumber() : 0);
            command = playSkill(configSkill, step, world);
        }
    }
    else if (current == "@")
    {
        std::string step = chooseStep(angle);
        log << "LeftTurnAngle if 2 : " << std::endl;
        configSkill.setCurrentConfigStepNumber(0);
        command = playSkill(configSkill, step, world);
        log << "LeftTurnAngle Name  : " << configSkill.getCurrentSkillName() << std::endl;
    }
    else
    {
        log << "LeftTurnAngle if 3 : " << current << std::endl;
        // An unfinished step, or an unfinished "Stop", goes on under its own name, and doAngle
        // stays as it is because the step was counted when it started.
        command = playSkill(configSkill, current, world);
        log << "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM " << std::endl;
    }

    log << "TurnAngle Name 2  : " << configSkill.getCurrentSkillName() << " doAngle  : " << doAngle << std::endl;
}

// Copies of a turn share the command pointer, so deleting it here would take it away from the
// object or caller still using it.
TurnAngle::~TurnAngle()
{
}

Command* TurnAngle::getCommand()
{
    return command;
}

bool TurnAngle::isFinished()
{
    return successRate == 100.0f;
}

Command* TurnAngle::releaseCommand()
{
    Command* released = command;
    command = nullptr;
    return released;
}

TurnToAngle::TurnToAngle(float, WorldModel const&, float, bool discardCommand)
    : BasicTurn(discardCommand), command(nullptr)
{
}

TurnToAngle::~TurnToAngle()
{
}

Command* TurnToAngle::getCommand()
{
    return command;
}
