/*
 * Builds the goalkeeper's dive as one command that gives each listed joint a target and a speed.
 * The static clock outlives the objects: the first construction starts it and later ones measure
 * against it. The command itself is made only when asked for, and diveCommand takes the leg table
 * as an argument so that dives can differ there.
 */
#include "Actions/LeftDiv.h"

#include "Commands/Command.h"
#include "World/Body.h"
#include "World/WorldModel.h"

float LeftDiv::time = -1.0f;

namespace
{

// Per joint index: the left leg's aim, then the right one's.
const basics::DiveAim legs[6][2] = {{{0, 0}, {0, 0}},   {{0, 0}, {0, 0}},  {{30, 1}, {30, 1}},
                                    {{-30, 7}, {-60, 7}}, {{30, 1}, {30, 1}}, {{-30, 7}, {0, 7}}};
const basics::DiveAim arms[4][2] = {{{90, 7}, {90, 7}}, {{0, 0}, {0, 0}}, {{0, 7}, {0, 7}}, {{0, 7}, {0, 7}}};
const basics::DiveAim head[2] = {{0, 1}, {0, 1}};

} // namespace

// The parameter hides this file's table of the same name; arms and head come from the tables
// above.
Command* basics::diveCommand(WorldModel const* world, DiveAim const (&legs)[6][2])
{
    Body body = *world->getSelf()->getBody();
    Command* command = new Command(&body);
    command->setPrecisionValue(2.0f);
    for (unsigned int i = 0; i < 6; ++i)
    {
        // At index 3 the left leg aims for -30 and the right for -60, both at speed 7, so from 0
        // the right needs about nine cycles.
        command->getLeftLegCommand()->getHingeJointCommand(i)->setJointTargetAlphaAndVelocityValue(
            legs[i][0].target, legs[i][0].speed, 0.1f);
        command->getRightLegCommand()->getHingeJointCommand(i)->setJointTargetAlphaAndVelocityValue(
            legs[i][1].target, legs[i][1].speed, 0.1f);
    }
    for (unsigned int i = 0; i < 4; ++i)
    {
        command->getLeftArmCommand()->getHingeJointCommand(i)->setJointTargetAlphaAndVelocityValue(
            arms[i][0].target, arms[i][0].speed, 0.1f);
        command->getRightArmCommand()->getHingeJointCommand(i)->setJointTargetAlphaAndVelocityValue(
            arms[i][1].target, arms[i][1].speed, 0.1f);
    }
    for (unsigned int i = 0; i < 2; ++i)
        command->getHeadCommand()->getHingeJointCommand(i)->setJointTargetAlphaAndVelocityValue(head[i].target,
                                                                                               head[i].speed, 0.1f);
    return command;
}

LeftDiv::LeftDiv(WorldModel const* world)
    : world(world), command(nullptr), finished(false), commandTaken(false)
{
    // The exact comparison works because -1 is stored as a marker, not calculated.
    if (time == -1.0f)
        time = world->getTime();
    // Fixed at construction: with a start at 100, a dive built at 120 is unfinished and one built
    // at 120.5 is finished.
    finished = world->getTime() - time > 20.0f;
}

LeftDiv::~LeftDiv()
{
    if (!commandTaken)
        delete command;
}

Command* LeftDiv::getCommand()
{
    // Later calls return the same pointer, not a second command.
    if (command == nullptr)
        command = basics::diveCommand(world, legs);
    commandTaken = true;
    return command;
}

bool LeftDiv::isFinished() const
{
    return finished;
}

void LeftDiv::setTime(float t)
{
    time = t;
}
