/*
 * Chooses the defender's command for one cycle: the opening motion's step while that motion runs,
 * then a side walk to the ball's y. The static flag carries progress from one plan object to the
 * next.
 */
#include "Plans/DefencePlan.h"

#include <utility>

#include "Actions/BasicSideWalk.h"
#include "Actions/BasicStyle.h"
#include "Commands/Command.h"
#include "World/WorldModel.h"

bool DefencePlan::first = true;
std::string DefencePlan::name = "";
math::Point DefencePlan::mPoint(0, 0, 0);

DefencePlan::DefencePlan(std::string name, WorldModel const* world)
    : AdvancePlan(std::move(name), world), command(nullptr) {}

DefencePlan::~DefencePlan() {}

bool DefencePlan::isFinished() {
    return true;
}

float DefencePlan::successRate() {
    return 0.0f;
}

void DefencePlan::decide() {
    WorldModel const& world = *worldModel;
    command = nullptr;
    if (first) {
        BasicStyle style(world, false);
        command = style.getCommand();
        // An unfinished motion keeps its step as the answer and leaves first true; the finishing
        // cycle falls through to the side walk.
        if (!style.isFinished())
            return;
        first = false;
    }
    BasicSideWalk sideWalk(world, world.getBall()->getPosition().y, false);
    // The opening motion's step, when there was one, is replaced.
    delete command;
    command = sideWalk.getCommand();
}

Command* DefencePlan::getCommand() {
    return command;
}
