#include "World/WorldModel.h"

#include <algorithm>
#include <cmath>

#include "Utilities/Debugger.h"
#include "Utilities/SExpression.h"
#include "Utilities/Str.h"
#include "Utilities/Timer.h"
#include "World/MessageNumber.h"

namespace {

// Value k of an entry, through the atom check.
Str const& atomAt(SExpression const& entry, unsigned int k) {
    return *entry[k]->as<SExpAtomic>().text;
}

}  // namespace

WorldModel::WorldModel()
    : config(),
      timer(new OnlineTimer()),
      flags(),
      self(new Self(math::Vector3<float>(0, 0, 0), math::Vector3<float>(0, 0, 0), math::Vector3<float>(0, 0, 0),
                    0, 0)),
      ball(new Ball(math::Vector3<float>(0, 0, 0), math::Vector3<float>(0, 0, 0), math::Vector3<float>(0, 0, 0),
                    0, 0, 0)),
      deltaTime(0),
      cycle(0),
      time(0),
      lastTime(0),
      bodyAngularPosition(0, 0, 0),
      headingVector(0, 0, 0),
      playMode(PM_BeforeKickOff),
      flagsVisionSize(0),
      uprightAcceleration(9.81f),
      turnRate(0),
      side(SIDE_NONE) {
    ball->setPositionCount(0);
}

WorldModel::~WorldModel() {
    for (Flag* flag : flags)
        delete flag;
    delete timer;
    delete self;
    delete ball;
}

Flag* WorldModel::getFlag(FlagType type) const {
    FATAL_CHECK(static_cast<unsigned int>(type) < 8 && flags.size() == 8);
    return flags[static_cast<unsigned int>(type)];
}

bool WorldModel::isFallen() const {
    // Below half of gravity the torso leans more than 60 degrees from upright. The landmarks were no
    // measure of it: near a goal they stay low in view while the robot lies, and none may be seen.
    // A robot still falling or rolling over counts once it has come to rest: only then do its feet
    // show on which side it lies.
    return uprightAcceleration < 5.0f && turnRate < 50.0f;
}

void WorldModel::setTime(float now) {
    // The clock is restarted in place, so a pointer to it stays valid.
    timer->resetCycleTime();
    deltaTime = lastTime - now;
    time = now;
    lastTime = now;
}

void WorldModel::updateGameState(SExpression const& gs) {
    SExpression const* t = gs.first("t");
    if (t != nullptr)
        cycle = messageNumber(atomAt(*t, 1));
    SExpression const* pm = gs.first("pm");
    if (pm != nullptr)
        playMode = atomAt(*pm, 1).value == "BeforeKickOff" ? PM_BeforeKickOff : PM_PlayOn;
    SExpression const* team = gs.first("team");
    if (team != nullptr)
        side = atomAt(*team, 1).value == "left" ? SIDE_LEFT : SIDE_RIGHT;
}

void WorldModel::updateACC(SExpression const& acc) {
    SExpression const* a = acc.first("a");
    if (a == nullptr || a->size() < 4 || !(*a)[3]->is<SExpAtomic>())
        return;
    float const z = messageNumber(atomAt(*a, 3));
    if (!std::isfinite(z))
        return;
    // Smoothed over about ten messages, so that the shocks of the steps do not count; the bound keeps
    // a hostile number from holding the value for long.
    uprightAcceleration += 0.1f * (std::min(std::max(z, -100.0f), 100.0f) - uprightAcceleration);
}

void WorldModel::updateGYR(SExpression const& gyr) {
    SExpression const* rt = gyr.first("rt");
    if (rt == nullptr)
        return;
    float v3 = messageNumber(atomAt(*rt, 3));
    float v2 = messageNumber(atomAt(*rt, 2));
    float v1 = messageNumber(atomAt(*rt, 1));
    self->setGyroRate(math::Vector3<float>(v1, v2, v3));
    // Its size, smoothed for the fallen test; a reading too large to square is left out.
    float const rate = std::sqrt(v1 * v1 + v2 * v2 + v3 * v3);
    if (std::isfinite(rate))
        turnRate += 0.2f * (std::min(rate, 1000.0f) - turnRate);
}
