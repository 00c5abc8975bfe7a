#ifndef VELMOR_PLANS_DEFENCEPLAN_H
#define VELMOR_PLANS_DEFENCEPLAN_H

#include <string>

#include "Plans/AdvancePlan.h"
#include "Utilities/Point.h"

// The defender: after the opening motion, steps sideways to keep level with the ball's y.
class DefencePlan : public AdvancePlan {
public:
    DefencePlan(std::string name, WorldModel const* world);
    virtual ~DefencePlan();

    bool isFinished() override;
    float successRate() override;
    void decide() override;
    // Not owned by the plan: the caller takes it over.
    Command* getCommand() override;

    // The role's state from cycle to cycle; the defender uses only first.
    static bool first;
    static std::string name;
    static math::Point mPoint;

private:
    Command* command;
};

#endif
