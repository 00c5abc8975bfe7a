#ifndef VELMOR_TESTS_ACTIONS_ACTIONFIXTURE_H
#define VELMOR_TESTS_ACTIONS_ACTIONFIXTURE_H

// A world for the action tests: a real WorldModel fed with perception messages, the skill
// database of the test process, and the actions' statics put back to their start values.

#include <string>
#include <vector>

#include "Commands/Command.h"
#include "World/Body.h"
#include "World/WorldModel.h"

namespace actiontest
{

// The statics of every action family and the shared step counter at their start values.
void resetActionStatics();

// The step commands of a skill in the database.
std::vector<Command*> const& steps(std::string const& name);

// Whether the lines occur in the text in this order, each as a whole line.
bool linesInOrder(std::string const& text, std::vector<std::string> const& lines);

class ActionWorld
{
public:
    ActionWorld();
    ~ActionWorld();
    ActionWorld(ActionWorld const&) = delete;
    ActionWorld& operator=(ActionWorld const&) = delete;

    // One perception message: the time block, every hinge joint and the extra blocks.
    void perceive(std::string const& extra = "");
    // The measured arms and legs take the targets of a step of a skill, as the database holds them now.
    void holdPose(std::string const& skill, unsigned int step);
    // Every arm and leg joint far from any skill's pose.
    void holdAway();

    WorldModel const& world() const { return wm; }
    WorldModel& world() { return wm; }

private:
    WorldModel wm;
    Body rest;
    Command last;
    Body pose;
    float now;
};

} // namespace actiontest

#endif
