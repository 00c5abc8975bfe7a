/*
 * Picks one command per cycle by a small state machine whose state outlives the plan object in
 * statics. decide() aims the walk, tests whether the current motion has finished, continues or
 * restarts it, and lets a fall override the result. getCommand() is meaningful only after
 * decide().
 */
#include "Plans/OffensePlan.h"

#include <cmath>
#include <utility>

#include "Actions/BasicDash.h"
#include "Actions/BasicKick.h"
#include "Actions/BasicStandUp.h"
#include "Actions/BasicStyle.h"
#include "Commands/Command.h"
#include "Utilities/Debugger.h"
#include "Utilities/Logger.h"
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

void OffensePlan::take(Command* chosen) {
    // Deleting null is harmless, so the first choice of a cycle needs no special case.
    delete command;
    command = chosen;
}

void OffensePlan::walk() {
    DashNormalGotoPoint dash(mPoint, *worldModel, false);
    take(dash.getCommand());
    name = "dash";
}

void OffensePlan::decide() {
    WorldModel const& world = *worldModel;
    // Cleared without delete because the caller owns any command handed out earlier; take() would
    // otherwise free it a second time.
    command = nullptr;
    if (first) {
        BasicStyle style(world, false);
        command = style.getCommand();
        first = false;
        // The opening cycle ends here, so name stays unchanged and walking starts on the next one.
        return;
    }

    // Far beyond the other team's goal line, on the long axis.
    math::Vector3<float> const target = teamFrame(world.getSide(), math::Vector3<float>(100.0f, 0.0f, 0.0f));
    mPoint = math::Point(target.x, target.y, target.z);

    math::Vector3<float> const& own = world.getSelf()->getPosition();
    float const dx = own.x - mPoint.x;
    float const dy = own.y - mPoint.y;
    // Goes only into the log; no choice below depends on it.
    float const distance = std::sqrt(dx * dx + dy * dy + own.z * own.z);
    Debugger::logg("Main") << " Name: " << name << std::endl;
    Debugger::logg("Main") << "DIST: " << distance << std::endl;

    bool restart = false;
    if (name == "dash") {
        DashNormalGotoPoint test(mPoint, world, true);
        restart = test.isFinished();
    } else if (name == "standup") {
        BasicStandUp test(world, false, true);
        restart = test.isFinished();
    }

    // A finished stand-up also leads here, so "standup" turns into "dash" through walk().
    if (restart) {
        DashNormalGotoPoint reset(mPoint, world, true);
        reset.setActionBoolean(false);
        reset.setFinishedBoolean(false);
        BasicKick kick(world, true);
        kick.getConfigSkill()->setCurrentSkillName("@");
        walk();
    } else if (name == "dash") {
        DashNormalGotoPoint dash(mPoint, world, false);
        take(dash.getCommand());
    } else if (name == "standup") {
        BasicStandUp standUp(world, false, false);
        take(standUp.getCommand());
    } else {
        walk();
    }

    // Comes last so that a fall replaces the walk chosen above. The name test keeps a running
    // stand-up from having its clock reset every cycle.
    if (world.isFallen() && name != "standup") {
        Command::setTime(-1.0f);
        BasicStandUp standUp(world, true, false);
        take(standUp.getCommand());
        name = "standup";
    }
}

Command* OffensePlan::getCommand() {
    return command;
}
