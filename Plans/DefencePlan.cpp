#include "Plans/DefencePlan.h"

#include <utility>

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
    command = new Command(worldModel->getSelf()->getBody());
}

Command* DefencePlan::getCommand() {
    return command;
}
