#ifndef VELMOR_PLANS_OFFENSEPLAN_H
#define VELMOR_PLANS_OFFENSEPLAN_H

#include <string>

#include "Plans/AdvancePlan.h"
#include "Utilities/Point.h"

// The attacker: walks towards a point far beyond the opponent's goal line, restarts the walk
// whenever it has finished, and stands up after every fall.
class OffensePlan : public AdvancePlan {
public:
    OffensePlan(std::string name, WorldModel const* world);
    virtual ~OffensePlan();

    bool isFinished() override;
    float successRate() override;
    void decide() override;
    // Not owned by the plan: the caller takes it over.
    Command* getCommand() override;

    // The role's state from cycle to cycle: "", "dash" or "standup", and the walk's target.
    static bool first;
    static std::string name;
    static math::Point mPoint;

private:
    // Deletes the command chosen so far in this cycle and takes the given one.
    void take(Command* chosen);
    void walk();

    Command* command;
};

#endif
