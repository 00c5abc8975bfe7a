#include "Plans/GoalKeeperPlan.h"

#include <utility>

#include "Actions/BasicSideWalk.h"
#include "Actions/BasicStandUp.h"
#include "Actions/BasicStyle.h"
#include "Actions/LeftDiv.h"
#include "Actions/RightDiv.h"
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

void GoalKeeperPlan::take(Command* chosen) {
    delete command;
    command = chosen;
}

void GoalKeeperPlan::decide() {
    WorldModel const& world = *worldModel;
    command = nullptr;
    if (first) {
        BasicStyle style(world, false);
        command = style.getCommand();
        if (!style.isFinished())
            return;
        first = false;
    }

    math::Vector3<float> const& ball = world.getBall()->getPosition();
    ballY = ball.y;
    ballX = ball.x;

    bool choose;
    if (name == "standup") {
        // Built only for its finished test; the stand-up goes on below when it has not finished.
        BasicStandUp test(world, false, false);
        delete test.getCommand();
        choose = test.isFinished();
    } else {
        choose = name == "" || name == "sideWalk" || name == "div";
    }
    if (choose) {
        chooseByBall();
    } else {
        BasicStandUp standUp(world, false, false);
        take(standUp.getCommand());
    }

    // The dives run their clocks from the first cycle in play; a fall may end only once one of
    // them has run out.
    // Their commands are not taken, so they go with them.
    RightDiv right(worldModel);
    LeftDiv left(worldModel);
    if (world.isFallen() && name != "standup" && (left.isFinished() || right.isFinished())) {
        right.setTime(-1.0f);
        left.setTime(-1.0f);
        Command::setTime(-1.0f);
        BasicStandUp standUp(world, true, false);
        take(standUp.getCommand());
        name = "standup";
    }
}

void GoalKeeperPlan::chooseByBall() {
    WorldModel const& world = *worldModel;
    // The ball as the keeper sees it from its own goal.
    math::Vector3<float> const ball = teamFrame(world.getSide(), math::Vector3<float>(ballX, ballY, 0.0f));
    if (-5.0f <= ball.x) {
        sideStep();
    } else if (ball.y > 0) {
        // Both dives fall backwards, the right one to the robot's left, the left one to its right.
        dive<RightDiv>();
    } else if (ball.y < 0) {
        dive<LeftDiv>();
    } else {
        // A ball straight ahead (y exactly 0, as before the ball has been seen) calls for neither
        // dive: hold the middle.
        sideStep();
    }
}

void GoalKeeperPlan::sideStep() {
    BasicSideWalk sideWalk(*worldModel, 0.0f, false);
    take(sideWalk.getCommand());
    name = "sideWalk";
}

template <class Dive>
void GoalKeeperPlan::dive() {
    Dive chosen(worldModel);
    take(chosen.getCommand());
    command->setCurrentLastCommand(worldModel->getSelf()->getLastCommand());
    command->setAllCommands();
    name = "div";
}

Command* GoalKeeperPlan::getCommand() {
    return command;
}
