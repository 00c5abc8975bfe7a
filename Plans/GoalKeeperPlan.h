#ifndef VELMOR_PLANS_GOALKEEPERPLAN_H
#define VELMOR_PLANS_GOALKEEPERPLAN_H

#include <string>

#include "Plans/AdvancePlan.h"
#include "Utilities/Point.h"

// The goalkeeper: steps sideways to the middle while the ball is 10 m or more up the field from its
// own goal line, dives towards the ball's side as it sees it when the ball is nearer, and stands up
// once a fall has outlasted the dive clocks.
class GoalKeeperPlan : public AdvancePlan {
public:
    GoalKeeperPlan(std::string name, WorldModel const* world);
    virtual ~GoalKeeperPlan();

    bool isFinished() override;
    float successRate() override;
    void decide() override;
    // Not owned by the plan: the caller takes it over.
    Command* getCommand() override;

    // The role's state from cycle to cycle.
    static bool first;
    static std::string name;
    static math::Point mPoint;

private:
    // Deletes the command chosen so far in this cycle and takes the given one.
    void take(Command* chosen);
    void chooseByBall();
    // To field y 0; the state becomes "sideWalk".
    void sideStep();
    // The dive's command with its joint velocities computed; the state becomes "div".
    template <class Dive>
    void dive();

    float ballY;
    float ballX;
    Command* command;
};

#endif
