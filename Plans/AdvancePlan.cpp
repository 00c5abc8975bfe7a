/*
 * Forwards name and world to the base and supplies placeholder answers for role plans to override.
 */
#include "Plans/AdvancePlan.h"

#include <utility>

AdvancePlan::AdvancePlan(std::string name, WorldModel const* world) : BasicPlan(std::move(name), world) {}

AdvancePlan::~AdvancePlan() {}

bool AdvancePlan::isFinished() {
    return true;
}

float AdvancePlan::successRate() {
    return 0.0f;
}

void AdvancePlan::decide() {}
