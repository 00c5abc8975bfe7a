#ifndef VELMOR_ACTIONS_BASICDASH_H
#define VELMOR_ACTIONS_BASICDASH_H

#include "Actions/BasicAction.h"
#include "Actions/BasicTurn.h"
#include "Skills/ConfigSkill.h"
#include "Utilities/Config.h"
#include "Utilities/Point.h"

class Command;
class WorldModel;

// Base of the walks: the family's skill player plays "Walk", "ShortWalk" and "Stop".
class BasicDash : public BasicAction
{
public:
    explicit BasicDash(bool discardCommand);
    virtual ~BasicDash();

    Command* getCommand() override = 0;
    bool isFinished() override;
    // The finished flag of the family's skill player.
    bool isCurrentSkillFinished() override;

    static ConfigSkill configSkill;
};

// One cycle of the walk to a point: walks while the target lies ahead, stops and turns on the spot
// when it does not, and reports success once stopped within 0.3 m of it. The walk's state lasts
// from one construction to the next in the statics below.
class DashNormalGotoPoint : public BasicDash
{
public:
    DashNormalGotoPoint(math::Point const& target, WorldModel const& world, bool discardCommand);
    virtual ~DashNormalGotoPoint();

    // The command of this cycle, which the caller takes over; null when discarded.
    Command* getCommand() override;
    // True in the construction that found the robot stopped within reach of the target.
    bool isFinished() override;

    void setActionBoolean(bool value);
    void setFinishedBoolean(bool value);
    bool isActionBoolean();
    bool isFinishedBoolean();
    void setFirstFinished(bool value);

    // The turn step in progress, a copy of the one built last; its command has gone to the walk's
    // caller, so it keeps none.
    static TurnAngle turnAngle;
    // True while the walk plays a turn instead of a walk skill.
    static bool isAction;
    // Whether the skill or turn now playing has completed.
    static bool finished;
    // False until the first decision of the walk.
    static bool firstFinished;

private:
    Command* command;
    Config config;
};

// One cycle of the walk to the ball, by way of DashNormalGotoPoint.
class DashNormalGotoBall : public BasicDash
{
public:
    DashNormalGotoBall(WorldModel const& world, bool discardCommand);
    virtual ~DashNormalGotoBall();

    // The command of the walk built last; null when no walk was built.
    Command* getCommand() override;
    bool isFinished() override;

private:
    Command* command;
};

#endif
