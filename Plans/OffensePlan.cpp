#include "Plans/OffensePlan.h"

#include <utility>

#include "Commands/Command.h"
#include "World/WorldModel.h"

bool OffensePlan::first = true;
std::string OffensePlan::name = "";
math::Point OffensePlan::mPoint(0, 0, 0);

OffensePlan::OffensePlan(std::string name, WorldModel const* world)
    : AdvancePlan(std::move(name), world), command(nullptr) {}

OffensePlan::~OffensePlan() {}

bool OffensePlan::isFinished() {
    return true;
}

float OffensePlan::successRate() {
    return 0.0f;
}

void OffensePlan::decide() {
    command = new Command(worldModel->getSelf()->getBody());
}

Command* OffensePlan::getCommand() {
    return command;
}
