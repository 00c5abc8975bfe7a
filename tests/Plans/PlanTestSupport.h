#ifndef VELMOR_TESTS_PLANS_PLANTESTSUPPORT_H
#define VELMOR_TESTS_PLANS_PLANTESTSUPPORT_H

#include <memory>
#include <sstream>
#include <string>

#include "Commands/Command.h"
#include "World/Body.h"
#include "World/WorldModel.h"
#include "World/WorldTestSupport.h"

namespace plantest {

// The role and action statics at their start values (the walk's function-local ones aside), the
// skill database loaded, the shared step counter at 0, the dive and wait clocks stopped.
void resetSharedState();

// A world model whose robot has a blank last command, as the agent cycle gives it before the first
// plan runs. Messages fed through see() localise the robot at (x, y) with the given heading and
// put the ball at (ballX, ballY).
class World {
public:
    World();
    ~World();
    World(World const&) = delete;
    World& operator=(World const&) = delete;

    WorldModel& model() { return wm; }
    WorldModel const* operator->() const { return &wm; }
    // "(GS (team left))" for side 1, "(GS (team right))" for side 2, nothing for side 0.
    void side(int side);
    // The robot stands (its accelerometer reads gravity along the torso) and sees every landmark.
    void see(double now, double x, double y, double heading, double ballX, double ballY);
    // The accelerometer reads gravity across the torso: the robot lies on the ground.
    void fall(double now);
    void ball(float x, float y);

private:
    // The accelerometer reads gravity so, "x y z" in m/s^2.
    void gravity(double now, char const* reading);

    Body rest;
    Command blank;
    WorldModel wm;
};

// The command is one of the steps of the named skill in the skill database (by its target pose).
bool isStepOf(Command const* command, std::string const& skill);

// A step pointer of the skill database: the command is then not a fresh copy.
bool isDatabaseStep(Command const* command);

// Whether the shared wait clock stands at -1: a wait of 1 s measured on it at now starts it at now
// and holds the send flag off, where a clock started before now - 1 lets it through. The clock is
// left started at now.
bool waitClockStopped(float now);

// While it lives, the stream "Main" writes into text().
class MainCapture {
public:
    MainCapture();
    std::string text() const { return out.str(); }
    // How many of the captured lines begin with this text.
    int lines(std::string const& start) const;

private:
    std::ostringstream out;
    worldtest::StreamsAside aside;
};

// One planned pass: builds the plan, lets it decide and takes its command over.
template <class Plan>
std::unique_ptr<Command> decideOnce(World& world, std::string const& name) {
    Plan plan(name, &world.model());
    plan.decide();
    return std::unique_ptr<Command>(plan.getCommand());
}

}  // namespace plantest

#endif
