// One cycle's command work: build a command on the measured body, compute all 22 joint velocities and
// render the effector text.
#include <benchmark/benchmark.h>

#include <string>

#include "Commands/Command.h"

namespace {
// A measured pose with every joint away from 0.
Body measuredBody()
{
    Body body;
    for (unsigned int i = 0; i < 2; ++i)
        body.getHead().getHingeJoint(i).setJointAlphaValue(3.5f * (i + 1));
    // Joint i gets (i + 1) times the step, so none is 0: the right arm reads -10.25, -20.5, -30.75
    // and -41, the left arm the same with plus signs.
    for (unsigned int i = 0; i < 4; ++i) {
        body.getRightArm().getHingeJoint(i).setJointAlphaValue(-10.25f * (i + 1));
        body.getLeftArm().getHingeJoint(i).setJointAlphaValue(10.25f * (i + 1));
    }
    for (unsigned int i = 0; i < 6; ++i) {
        body.getRightLeg().getHingeJoint(i).setJointAlphaValue(-4.75f * (i + 1));
        body.getLeftLeg().getHingeJoint(i).setJointAlphaValue(4.75f * (i + 1));
    }
    return body;
}

// Targets that reach every branch of the controller: full speed, proportional and dead band.
void aimAll(Command& command)
{
    float const targets[] = {0.0f, 12.0f, -1.5f, 30.0f, 0.05f, -60.0f};
    for (unsigned int i = 0; i < 2; ++i)
        command.getHeadCommand()->getHingeJointCommand(i)->setJointTargetAlphaAndVelocityValue(targets[i], 7, 0.1f);
    for (unsigned int i = 0; i < 4; ++i) {
        // The index is shifted by one against the left arm: the right arm aims at 12, -1.5, 30 and
        // 0.05, the left arm at 0, 12, -1.5 and 30.
        command.getRightArmCommand()->getHingeJointCommand(i)->setJointTargetAlphaAndVelocityValue(targets[i + 1], 2, 0.1f);
        command.getLeftArmCommand()->getHingeJointCommand(i)->setJointTargetAlphaAndVelocityValue(targets[i], 5, 0.1f);
    }
    for (unsigned int i = 0; i < 6; ++i) {
        command.getRightLegCommand()->getHingeJointCommand(i)->setJointTargetAlphaAndVelocityValue(targets[i], 3, 0.1f);
        // Filled from the last joint back, so joint 5 aims at 0 and joint 0 at -60, the reverse of
        // the right leg.
        command.getLeftLegCommand()->getHingeJointCommand(5 - i)->setJointTargetAlphaAndVelocityValue(targets[i], 1, 0.1f);
    }
}

void BM_CommandCycle(benchmark::State& state)
{
    Body body = measuredBody();
    for (auto _ : state) {
        // A new command each pass, so its construction and destruction are timed too; the body is
        // built once, outside the timing.
        Command command(&body);
        aimAll(command);
        command.setAllCommands();
        std::string text = command.toString();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_CommandCycle);

void BM_BuildCommand(benchmark::State& state)
{
    Body body = measuredBody();
    for (auto _ : state) {
        Command command(&body);
        benchmark::DoNotOptimize(&command);
    }
}
BENCHMARK(BM_BuildCommand);

void BM_AllVelocities(benchmark::State& state)
{
    Body body = measuredBody();
    Command command(&body);
    aimAll(command);
    for (auto _ : state) {
        command.setAllCommands();
        // Makes the compiler treat memory as read here, so that the results written by the call
        // are not optimised away.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AllVelocities);

void BM_EffectorText(benchmark::State& state)
{
    Body body = measuredBody();
    Command command(&body);
    aimAll(command);
    // Computed once before the loop, so that only rendering and freeing the text is timed.
    command.setAllCommands();
    for (auto _ : state) {
        std::string text = command.toString();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_EffectorText);
}

BENCHMARK_MAIN();
