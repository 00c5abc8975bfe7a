#ifndef VELMOR_ACTIONS_BASICACTION_H
#define VELMOR_ACTIONS_BASICACTION_H

#include <string>

class Command;
class ConfigSkill;
class WorldModel;

// Base of the actions that play key-frame skills. An action decides in its constructor, once per
// cycle; what lasts between cycles lives in each family's statics and the shared step counter.
class BasicAction
{
public:
    explicit BasicAction(bool discardCommand);
    virtual ~BasicAction();

    // The command of this cycle; the caller takes it over (null when built with discardCommand).
    virtual Command* getCommand() = 0;
    virtual bool isFinished();
    virtual bool isCurrentSkillFinished();

    float getSuccessRate() const;

protected:
    // A heap copy of one replay step of the named skill from the given player.
    static Command* requestSkill(ConfigSkill& player, std::string const& name, WorldModel const& world);
    // As requestSkill; an action built with discardCommand plays the step all the same but gets null
    // instead of a copy.
    Command* playSkill(ConfigSkill& player, std::string const& name, WorldModel const& world) const;

    // The skill state machine on the player for the action's own skill: start (name "@"),
    // continue, stop (a finished skill other than "Stop" starts "Stop" from step 0) and stopped
    // (a finished "Stop": successRate 100 and "Stop" goes on). Returns the copied step (null for an
    // action built with discardCommand).
    Command* playSkillStateMachine(ConfigSkill& player, std::string const& skill, WorldModel const& world);

    // The two ending rows alone (stopped, stop), for a player whose skill has passed its last
    // step; with their debug lines on "Main".
    Command* playStopEnding(ConfigSkill& player, WorldModel const& world);

    float successRate;
    bool discardCommand;
};

#endif
