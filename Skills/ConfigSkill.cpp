/*
 * Replays a named skill from the database one step per call. The four public requests all lead to
 * replay(), which binds the current step to the robot's body and last command, moves on when the
 * body has reached the step's pose, applies the step's leg and wait rules, and returns the step.
 * The position within the skill is a static counter shared by all instances, while the finished
 * flag, name, turn value and step list belong to each object.
 */
#include "Skills/ConfigSkill.h"

#include "Commands/Command.h"
#include "Utilities/Debugger.h"
#include "World/Body.h"
#include "World/Self.h"
#include "World/WorldModel.h"

// Because the counter is shared and not tied to a skill name, a new skill begins wherever the last
// one stopped unless the counter is set first: left at 4, it starts a six-step skill at its step
// 4.
unsigned int ConfigSkill::mCurrentConfigStepNumber = 0;

ConfigSkill::ConfigSkill() : mCurrentSkillName("@"), mFinished(false), mTurnValue(0.0f)
{
}

ConfigSkill::~ConfigSkill()
{
}

Command* ConfigSkill::getConfigCommandSkill(std::string name, WorldModel const* world)
{
    return replay(name, world->getSelf(), world, false, 0.0f);
}

Command* ConfigSkill::getConfigCommandSkill(std::string name, Self const* self)
{
    return replay(name, self, 0, false, 0.0f);
}

Command* ConfigSkill::getConfigCommandSkill(std::string name, WorldModel const* world, float turnValue)
{
    return replay(name, world->getSelf(), world, true, turnValue);
}

Command* ConfigSkill::getConfigCommandSkill(std::string name, Self const* self, float turnValue)
{
    return replay(name, self, 0, true, turnValue);
}

// world is null for the requests made with a Self: they leave out the wait rule.
Command* ConfigSkill::replay(std::string const& name, Self const* self, WorldModel const* world, bool turnVariant,
                             float turnValue)
{
    LogStream& log = Debugger::logg("Main");
    Body const* body = self->getBody();

    // The flag is cleared on every request, so it reports only whether this very call completed
    // the last step.
    mFinished = false;
    mCurrentSkillName = name;
    if (turnVariant)
    {
        log << "NAME : " << name << std::endl;
        if (world == 0)
            log << "NAME : " << name << std::endl;
        mTurnValue = turnValue;
    }
    else
        log << "mCurrentSkillName : " << name << std::endl;

    ConfigSkillCommandDataBase const& skills = ConfigReader::instance()->getConfigSkillCommandDataBase();
    ConfigSkillCommandDataBase::const_iterator it = skills.find(name);
    if (it == skills.end())
        Debugger::assrt("Main", __FILE__, __LINE__, "skill '" + name + "' is in the skill database", false);
    // This copies the pointers, not the commands: whatever is changed on a step below is changed
    // in the database's own object.
    mCommands = it->second;
    if (mCommands.empty())
        Debugger::assrt("Main", __FILE__, __LINE__, "skill '" + name + "' has steps", false);
    unsigned int size = static_cast<unsigned int>(mCommands.size());

    // Families share the counter, so it may stand past this skill's end: start the skill afresh.
    if (mCurrentConfigStepNumber >= size)
    {
        log << "step counter " << mCurrentConfigStepNumber << " past the " << size << " steps of " << name
            << ", restarting at step 0" << std::endl;
        mCurrentConfigStepNumber = 0;
    }

    // A turn request overrides joint 0 of both legs in steps 3 to 5, counted from 0: a turnValue
    // of 20 gives a target of 30 at speed 3. It is written before the pose test, so the step
    // counts as reached only at the turned angle.
    if (turnVariant && mCurrentConfigStepNumber >= 3 && mCurrentConfigStepNumber <= 5)
    {
        Command* step = mCommands[mCurrentConfigStepNumber];
        step->getLeftLegCommand()->getHingeJointCommand(0)->setJointTargetAlphaAndVelocityValue(
            turnValue + 10.0f, 3.0f, 0.1f);
        step->getRightLegCommand()->getHingeJointCommand(0)->setJointTargetAlphaAndVelocityValue(
            turnValue + 10.0f, 3.0f, 0.1f);
    }
    if (!turnVariant)
        log << " size : " << size << std::endl;

    Command* step = mCommands[mCurrentConfigStepNumber];
    // Database steps are built on a body at rest, so the real body and last command must be set on
    // every call before the step is used.
    step->setCurrentBody(*body);
    step->setCurrentLastCommand(self->getLastCommand());
    if (turnVariant)
        log << "HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH : " << mCurrentConfigStepNumber << std::endl;

    float tolerance = step->getPoseTolerance();
    step->setTargetAngles(mTargetPose);
    // The step counts as reached when the measured body matches its target pose within the step's
    // tolerance; until then the same step is returned on each call.
    bool reached = body->isequal(mTargetPose, tolerance);
    if (turnVariant && step->isPrecision())
        log << "Pre : " << reached << std::endl;
    if (reached)
    {
        mFinished = false;
        ++mCurrentConfigStepNumber;
        if (!turnVariant && !step->isPrecision())
            log << " NamE: " << name << std::endl;
        if (mCurrentConfigStepNumber == size)
        {
            mFinished = true;
            // The loop step is stored counting from 0. With six steps and LoopStepNumber 2 in the
            // file, the counter reaches 6, the last step yields 1, and later rounds play steps 1
            // to 5 without the opening step 0.
            mCurrentConfigStepNumber = mCommands[mCurrentConfigStepNumber - 1]->getLoopStepNumber();
            if (mCurrentConfigStepNumber >= size)
                Debugger::assrt("Main", __FILE__, __LINE__, "loop step of skill '" + name + "' lies within its steps",
                                false);
        }
        // The next step takes over within the same call, so it needs the body and last command set
        // as well; the step just reached is not returned.
        step = mCommands[mCurrentConfigStepNumber];
        if (turnVariant)
        {
            log << "MMMMMMMMMEEEEEEEEEEEEEEEEEEEEEE :  : : " << mCurrentConfigStepNumber << std::endl;
            log << "NNNNNNNNNNNNNNNNNNNNNN : : : : " << static_cast<void const*>(step) << std::endl;
        }
        step->setCurrentBody(*body);
        if (turnVariant)
            log << "QQQQQQQQQQQQQQQQQQQQQ : : : : " << std::endl;
        step->setCurrentLastCommand(self->getLastCommand());
    }
    log << "mCurrentConfigStepNumber : " << mCurrentConfigStepNumber << std::endl;

    // The leg rules act on the step that will be returned, after any advance, and run before
    // setAllCommands() so that it works on the step as they leave it.
    if (step->isLeftRaise2())
        step->getLeftLegCommand()->raise2(step->getLeftRaise2Value(), step->getLeftRaise2Speed());
    if (step->isRightRaise2())
        step->getRightLegCommand()->raise2(step->getRightRaise2Value(), step->getRightRaise2Speed());
    if (step->isLeftFootParallerGround())
        step->getLeftLegCommand()->footParallerGround(self->getPolarPosition(),
                                                      step->getLeftFootParallerGroundVelocityValue());
    if (step->isRightFootParallerGround())
        step->getRightLegCommand()->footParallerGround(self->getPolarPosition(),
                                                       step->getRightFootParallerGroundVelocityValue());
    if (world != 0 && step->isWait())
        step->doWait(step->getWaitValue(), world->getTime());

    log << step->getLeftLegCommand()->getHingeJointCommand(4)->getJointCurrentAlphaValue() << std::endl;

    step->setAllCommands();
    // The returned command stays the database's property and will be replayed later, so the
    // receiver must not delete it.
    return step;
}

void ConfigSkill::setCurrentConfigStepNumber(unsigned int number)
{
    // No range check is needed here: replay() sends a number past the skill's end back to step 0.
    mCurrentConfigStepNumber = number;
}

unsigned int ConfigSkill::getCurrentConfigStepNumber()
{
    return mCurrentConfigStepNumber;
}

bool ConfigSkill::isFinished()
{
    return mFinished;
}

void ConfigSkill::setFinishedSkill(bool finished)
{
    // The value set here lasts only until the next request, which clears the flag first.
    mFinished = finished;
}

std::string ConfigSkill::getCurrentSkillName()
{
    return mCurrentSkillName;
}

void ConfigSkill::setCurrentSkillName(std::string name)
{
    // This changes only the reported name; the skill to play comes from the argument of each
    // request, which overwrites it.
    mCurrentSkillName = name;
}

// Every step of a skill holds the same loop step: read it from the first one.
unsigned int ConfigSkill::getConfigLoopStepNumber()
{
    if (mCommands.empty())
        return 0;
    return mCommands.front()->getLoopStepNumber();
}

unsigned int ConfigSkill::getConfigCommandSkillSize()
{
    // The count belongs to the skill last requested through this object, and is 0 before the first
    // request.
    return static_cast<unsigned int>(mCommands.size());
}

float ConfigSkill::getTurnValue()
{
    // Requests without a turn leave this value alone, so it may date from an earlier turn request.
    return mTurnValue;
}
