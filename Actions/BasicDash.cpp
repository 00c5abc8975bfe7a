/*
 * Steers the robot to a point, or to the ball, by building one walk object per cycle. Each
 * construction measures heading and distance, checks whether the current skill or turn has
 * completed, and then continues it or chooses between walking, stopping and turning. The walk's
 * skill player and the turn's skill player are separate, and isAction tells which one is in use.
 * Flags, players and the stored turn angle are static, so all walks share one state, whatever
 * their targets. The ball walk only picks target points and passes on the inner walk's command.
 */
#include "Actions/BasicDash.h"

#include <cmath>
#include <string>

#include "Commands/Command.h"
#include "Utilities/BasicCMath.h"
#include "Utilities/Debugger.h"
#include "Utilities/Vector3.h"
#include "World/Ball.h"
#include "World/Self.h"
#include "World/WorldModel.h"

// The walk's player first, then the turn that the walk keeps.
ConfigSkill BasicDash::configSkill;
TurnAngle DashNormalGotoPoint::turnAngle;
bool DashNormalGotoPoint::isAction = false;
bool DashNormalGotoPoint::finished = false;
bool DashNormalGotoPoint::firstFinished = false;

namespace
{

const float degreesPerRadian = 57.2957763671875f;

// Turns are taken at most 40 degrees at a time.
float limitTurn(float angle)
{
    // An error of 90 becomes 40; the heading is measured again after that turn, which then leaves
    // about 50 to decide on.
    if (angle > 40.0f)
        return 40.0f;
    if (angle < -40.0f)
        return -40.0f;
    return angle;
}

} // namespace

BasicDash::BasicDash(bool discardCommand) : BasicAction(discardCommand)
{
}

BasicDash::~BasicDash()
{
}

bool BasicDash::isFinished()
{
    return true;
}

bool BasicDash::isCurrentSkillFinished()
{
    return configSkill.isFinished();
}

// All the work is done here, and the order matters: measure, refresh finished from the player in
// use, then decide. The function-local statics carry the walk skill and the turn angle over to the
// next construction.
DashNormalGotoPoint::DashNormalGotoPoint(math::Point const& target, WorldModel const& world, bool discardCommand)
    : BasicDash(discardCommand), command(nullptr), config()
{
    // The walk skill for the distance, and the angle of the turn in progress (degrees).
    static std::string walkSkillType = "Walk";
    static float deltaAlpha = 0.0f;

    LogStream& log = Debugger::logg("Main");
    Self const* self = world.getSelf();
    auto request = [this, &world](std::string const& name) { command = playSkill(configSkill, name, world); };
    // The sign flips because heading errors are positive to the left while TurnAngle takes
    // negative angles as left: 30 is passed as -30. The turn is built undiscarded, and its command
    // is released so that the static copy doesn't keep a pointer the caller will own.
    auto startTurn = [this, &world]() {
        turnAngle = TurnAngle(-deltaAlpha, world, 0.0f, false);
        command = turnAngle.releaseCommand();
        isAction = true;
    };

    log << "getBodyDirection : " << self->getBodyDirection() << std::endl;

    math::Vector3<float> bodyDir;
    if (config["ServerInitialize"]["Server"]["Version"].asString() == "6.0.0")
    {
        double h = self->getPolarPosition().x;
        bodyDir = math::Vector3<float>(static_cast<float>(std::cos(-h)), static_cast<float>(std::sin(-h)), 0.0f);
    }
    else
    {
        // Degrees become a unit vector on the ground: 0 gives (1, 0, 0) and 90 gives (0, 1, 0).
        double r = self->getBodyDirection() / 180.0 * 3.141592653589793;
        bodyDir = math::Vector3<float>(static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r)), 0.0f);
    }

    math::Vector3<float> targetVector = math::Vector3<float>(target.x, target.y, target.z) - self->getPosition();
    // Radians, counter-clockwise from the body direction to the target.
    float headingError = math::getDegree<float>(bodyDir, math::Vector3<float>(0.0f, 0.0f, 0.0f), targetVector);
    float headingErrorDegrees = headingError * degreesPerRadian;

    log << "BodyDir: " << bodyDir << std::endl;
    log << "BB : " << headingErrorDegrees << "  TargetVector: " << targetVector << std::endl;

    if (isAction)
    {
        // This is the success of the turn object built in the previous cycle, so it turns true
        // only after that turn has played its "Stop" to the end.
        finished = turnAngle.isFinished();
        if (finished)
        {
            float dot = bodyDir.x * targetVector.x + bodyDir.y * targetVector.y + bodyDir.z * targetVector.z;
            float lengths = bodyDir.length() * targetVector.length();
            // On the target itself there is no angle to it.
            float cosine = lengths == 0.0f ? 1.0f : dot / lengths;
            // Rounding can take the quotient of parallel vectors just past 1.
            if (cosine > 1.0f)
                cosine = 1.0f;
            else if (cosine < -1.0f)
                cosine = -1.0f;
            // The arc cosine has no sign, so this angle runs from 0 to 180. The later decisions
            // replace it with the signed heading error before they start a turn.
            deltaAlpha = std::acos(cosine) * degreesPerRadian;
            // These three resets prepare the turn player for a new turn. If doAngle stayed at -40
            // after a left turn of 40, another turn of -40 would count as already done and only
            // play its ending.
            turnAngle.setDoAngle(0.0f);
            turnAngle.getConfigSkill()->setCurrentSkillName("@");
            turnAngle.getConfigSkill()->setFinishedSkill(false);
        }
    }
    else
        finished = configSkill.isFinished();

    // This is the length of the full vector, so a height difference counts as well.
    float distance = targetVector.length();
    // Sideways distance of the target from the walking line; 100 for a target behind the robot.
    float lateralOffset = std::fabs(headingError) > 1.5707963267948966 ? 100.0f : distance * std::sin(headingError);
    // The farther the target, the larger the heading error accepted: 30 degrees at 6 m, 15 at 3 m
    // and 10 at 1 m.
    float tolerance = distance >= 5.0f ? 30.0f : (distance >= 2.5f ? 15.0f : 10.0f);

    // The first decision doesn't wait for a finished skill, and it tests the stored deltaAlpha
    // rather than the heading error just measured.
    if (!firstFinished)
    {
        if (distance < 0.3f)
        {
            log << " PPP : " << std::endl;
            request("Stop");
            isAction = false;
        }
        else if (std::fabs(deltaAlpha) <= tolerance || std::fabs(lateralOffset) <= 0.2)
        {
            walkSkillType = distance < 0.5f ? "ShortWalk" : "Walk";
            request(walkSkillType);
            isAction = false;
        }
        else
        {
            log << "LLL : " << std::endl;
            deltaAlpha = limitTurn(deltaAlpha);
            startTurn();
        }
        firstFinished = true;
    }
    else if (!finished)
    {
        // The turn is continued with an unchanged deltaAlpha, because TurnAngle compares the sum
        // of its steps with the same goal in each cycle. The target may move meanwhile; it is
        // looked at again when the turn or skill ends.
        if (isAction)
            startTurn();
        else
            request(configSkill.getCurrentSkillName());
    }
    else
    {
        log << " DIST: " << distance << std::endl;
        walkSkillType = distance < 0.5f ? "ShortWalk" : "Walk";
        log << "TargetD: " << distance << " D: " << lateralOffset << std::endl;

        // Read before any request, since the choices below depend on which skill has just ended.
        std::string current = configSkill.getCurrentSkillName();
        if (distance < 0.3f)
        {
            log << "Walk Angle Else : " << std::endl;
            // Success needs "Stop" to have ended, so arriving takes at least two decisions: one
            // starts "Stop" and a later one finds it finished.
            if (current == "Stop")
            {
                log << "Walk Angle Else if 1 : " << std::endl;
                successRate = 100.0f;
                // This copy is made even for a discarding walk; the clean-up at the end of the
                // constructor removes it.
                command = new Command(configSkill.getConfigCommandSkill("Stop", world.getSelf()));
            }
            else
            {
                log << "Walk Angle Else if 2 : " << std::endl;
                configSkill.setCurrentConfigStepNumber(0);
                request("Stop");
            }
            isAction = false;
        }
        else if (std::fabs(headingErrorDegrees) <= tolerance || std::fabs(lateralOffset) <= 0.2)
        {
            // Repeating the same skill resumes at its loop step, while a change such as "Walk" to
            // "ShortWalk" begins at step 0. Here the lateral offset can allow a walk that the
            // angle alone would not: at 1 m, an error of 11 degrees exceeds the tolerance of 10
            // but is only 0.19 m off the line.
            configSkill.setCurrentConfigStepNumber(current == walkSkillType ? configSkill.getConfigLoopStepNumber() : 0);
            request(walkSkillType);
            isAction = false;
            log << "WWALAK : " << std::endl;
        }
        else
        {
            log << "Stop in turn : abs : " << std::fabs(headingErrorDegrees) << " minTurnAngle : " << tolerance
                << std::endl;
            // A walking robot is stopped before it turns. Once "Stop" has finished, the current
            // name no longer matches the walk skill and the other branch starts the turn.
            if (current == walkSkillType)
            {
                log << "Walk Angle Else if 2 : " << std::endl;
                configSkill.setCurrentConfigStepNumber(0);
                request("Stop");
                isAction = false;
            }
            else
            {
                deltaAlpha = limitTurn(headingErrorDegrees);
                log << "GGGGGGGGGGGGGGGGGGGGGGGGGG " << deltaAlpha << std::endl;
                // The reset must come before startTurn, whose TurnAngle constructor reads these
                // statics to tell a new turn from one in progress.
                turnAngle.setDoAngle(0.0f);
                turnAngle.getConfigSkill()->setCurrentSkillName("@");
                turnAngle.getConfigSkill()->setFinishedSkill(false);
                startTurn();
                log << " turn angle ; " << headingErrorDegrees << " body dir : " << bodyDir
                    << "target : " << targetVector << std::endl;
            }
        }
    }

    // Requested skills are already null when discarding; this catches the commands of turns and of
    // the completed stop, which are made regardless.
    if (discardCommand && command != nullptr)
    {
        delete command;
        command = nullptr;
    }
}

// The command is not deleted here, as it belongs to the caller and must outlive the walk object;
// the ball walk relies on this for its local walks.
DashNormalGotoPoint::~DashNormalGotoPoint()
{
}

Command* DashNormalGotoPoint::getCommand()
{
    return command;
}

bool DashNormalGotoPoint::isFinished()
{
    return successRate == 100.0f;
}

// Like the other setters, this writes a static and so affects the next walk built, not just this
// object.
void DashNormalGotoPoint::setActionBoolean(bool value)
{
    isAction = value;
}

void DashNormalGotoPoint::setFinishedBoolean(bool value)
{
    finished = value;
}

bool DashNormalGotoPoint::isActionBoolean()
{
    return isAction;
}

bool DashNormalGotoPoint::isFinishedBoolean()
{
    return finished;
}

// Passing false makes the next construction decide afresh instead of continuing the skill in
// progress.
void DashNormalGotoPoint::setFirstFinished(bool value)
{
    firstFinished = value;
}

// With the ball at larger x, the target lies beside it in y; otherwise it is the ball itself. If
// both x values are equal, no walk is built and the command stays null.
DashNormalGotoBall::DashNormalGotoBall(WorldModel const& world, bool discardCommand)
    : BasicDash(discardCommand), command(nullptr)
{
    // "golo" once the ball has been seen ahead of the robot.
    static std::string ballSide = "";

    Ball const* ball = world.getBall();
    math::Vector3<float> b = ball->getPosition();
    math::Vector3<float> me = world.getSelf()->getPosition();

    bool walked = false;
    bool reached = false;
    if (b.x > me.x)
    {
        // For a ball at y = 1 with radius 0.04 the target y is 1.14. The inner walk is built
        // undiscarded whatever this object's flag says.
        DashNormalGotoPoint walk(math::Point(b.x, b.y + ball->getRadius() + 0.1f, 0.0f), world, false);
        command = walk.getCommand();
        reached = walk.isFinished();
        ballSide = "golo";
        walked = true;
    }
    else if (b.x < me.x)
    {
        DashNormalGotoPoint walk(math::Point(b.x, b.y, b.z), world, false);
        command = walk.getCommand();
        reached = walk.isFinished();
        walked = true;
    }

    if (walked && ballSide == "golo" && reached)
    {
        // The second walk runs in the same cycle and continues from the statics the first one
        // left. Its target is 0.1 short of the ball in x.
        DashNormalGotoPoint walk(math::Point(static_cast<float>(b.x - 0.1), b.y, 0.0f), world, false);
        // The first walk's command is replaced, and nobody else holds it.
        delete command;
        command = walk.getCommand();
    }
}

DashNormalGotoBall::~DashNormalGotoBall()
{
}

Command* DashNormalGotoBall::getCommand()
{
    return command;
}

bool DashNormalGotoBall::isFinished()
{
    return successRate == 100.0f;
}
