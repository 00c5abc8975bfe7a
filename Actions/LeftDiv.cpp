#include "Actions/LeftDiv.h"

#include "Commands/Command.h"
#include "World/Body.h"
#include "World/WorldModel.h"

float LeftDiv::time = -1.0f;

namespace
{

struct Aim
{
    float target;
    float speed;
};

// Per joint index: the left limb's aim, then the right limb's.
const Aim legs[6][2] = {{{0, 0}, {0, 0}},   {{0, 0}, {0, 0}},  {{30, 1}, {30, 1}},
                        {{-30, 7}, {-60, 7}}, {{30, 1}, {30, 1}}, {{-30, 7}, {0, 7}}};
const Aim arms[4][2] = {{{90, 7}, {90, 7}}, {{0, 0}, {0, 0}}, {{0, 7}, {0, 7}}, {{0, 7}, {0, 7}}};
const Aim head[2] = {{0, 1}, {0, 1}};

} // namespace

LeftDiv::LeftDiv(WorldModel const* world) : command(nullptr), finished(false), commandTaken(false)
{
    if (time == -1.0f)
        time = world->getTime();
    finished = world->getTime() - time > 20.0f;

    Body body = *world->getSelf()->getBody();
    command = new Command(&body);
    command->setPrecisionValue(2.0f);
    for (unsigned int i = 0; i < 6; ++i)
    {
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
}

LeftDiv::~LeftDiv()
{
    if (!commandTaken)
        delete command;
}

Command* LeftDiv::getCommand()
{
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
