/*
 * Runs the dive from a clock shared by all instances and one command, built from a fixed table of
 * leg aims at the first request and then handed to the caller.
 */
#include "Actions/RightDiv.h"

#include "Actions/LeftDiv.h"
#include "Commands/Command.h"
#include "World/WorldModel.h"

float RightDiv::time = -1.0f;

namespace
{

// The left dive's legs exchanged, the last joint's targets changing sign.
const basics::DiveAim legs[6][2] = {{{0, 0}, {0, 0}},   {{0, 0}, {0, 0}},  {{30, 1}, {30, 1}},
                                    {{-60, 7}, {-30, 7}}, {{30, 1}, {30, 1}}, {{0, 7}, {30, 7}}};

} // namespace

RightDiv::RightDiv(WorldModel const* world)
    : world(world), command(nullptr), finished(false), commandTaken(false)
{
    if (time == -1.0f)
        time = world->getTime();
    // Judged once, at construction: with the clock at 12 s, an object built at 32 s is unfinished
    // and one built at 32.5 s is finished.
    finished = world->getTime() - time > 20.0f;
}

RightDiv::~RightDiv()
{
    if (!commandTaken)
        delete command;
}

Command* RightDiv::getCommand()
{
    if (command == nullptr)
        command = basics::diveCommand(world, legs);
    commandTaken = true;
    return command;
}

bool RightDiv::isFinished() const
{
    return finished;
}

void RightDiv::setTime(float t)
{
    time = t;
}
