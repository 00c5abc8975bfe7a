/*
 * Keeps a role's name and its borrowed world pointer, and supplies defaults: finished at once,
 * zero success rate, and a decision that does nothing.
 */
#include "Plans/BasicPlan.h"

#include <utility>

BasicPlan::BasicPlan(std::string name, WorldModel const* world) : worldModel(world), name(std::move(name)) {}

BasicPlan::~BasicPlan() {}

bool BasicPlan::isFinished() {
    return true;
}

float BasicPlan::successRate() {
    return 0.0f;
}

void BasicPlan::decide() {}

std::string BasicPlan::getName() const {
    return name;
}

void BasicPlan::setName(std::string value) {
    name = std::move(value);
}
