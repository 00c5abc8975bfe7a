#include "Plans/GoalKeeperPlan.h"

#include <utility>

#include "Commands/Command.h"
#include "World/WorldModel.h"

bool GoalKeeperPlan::first = true;
std::string GoalKeeperPlan::name = "";
math::Point GoalKeeperPlan::mPoint(0, 0, 0);

GoalKeeperPlan::GoalKeeperPlan(std::string name, WorldModel const* world)
    : AdvancePlan(std::move(name), world), ballY(0), ballX(0), command(nullptr) {}

GoalKeeperPlan::~GoalKeeperPlan() {}

bool GoalKeeperPlan::isFinished() {
    return true;
}

float GoalKeeperPlan::successRate() {
    return 0.0f;
}

void GoalKeeperPlan::decide() {
    command = new Command(worldModel->getSelf()->getBody());
}

Command* GoalKeeperPlan::getCommand() {
    return command;
}
