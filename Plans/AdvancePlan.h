#ifndef VELMOR_PLANS_ADVANCEPLAN_H
#define VELMOR_PLANS_ADVANCEPLAN_H

#include <string>

#include "Plans/BasicPlan.h"

class Command;

// The base of the role plans: a plan that hands the command it chose to its caller.
class AdvancePlan : public BasicPlan {
public:
    AdvancePlan(std::string name, WorldModel const* world);
    virtual ~AdvancePlan();

    bool isFinished() override;
    float successRate() override;
    void decide() override;
    // The command chosen by the last decide(); the caller takes it over.
    virtual Command* getCommand() = 0;
};

#endif
