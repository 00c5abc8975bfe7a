#ifndef VELMOR_SKILLS_CONFIGSKILL_H
#define VELMOR_SKILLS_CONFIGSKILL_H

#include <string>
#include <vector>

#include "Skills/BasicSkills.h"
#include "Skills/ConfigReader.h"
#include "World/Body.h"

class Command;
class Self;
class WorldModel;

// Replays key-frame skills of the skill database one step per request against the measured pose.
// The step counter is one static shared by every player.
class ConfigSkill : public BasicSkills
{
public:
    ConfigSkill();
    virtual ~ConfigSkill();

    // One replay step of the named skill; the result is the database's own step command.
    Command* getConfigCommandSkill(std::string name, WorldModel const* world);
    Command* getConfigCommandSkill(std::string name, Self const* self);
    // As above; at step counters 3 to 5 both hip yaw-pitch joints aim at turnValue + 10.
    Command* getConfigCommandSkill(std::string name, WorldModel const* world, float turnValue);
    Command* getConfigCommandSkill(std::string name, Self const* self, float turnValue);

    void setCurrentConfigStepNumber(unsigned int number);
    unsigned int getCurrentConfigStepNumber();
    bool isFinished();
    void setFinishedSkill(bool finished);
    std::string getCurrentSkillName();
    void setCurrentSkillName(std::string name);
    unsigned int getConfigLoopStepNumber();
    unsigned int getConfigCommandSkillSize();
    float getTurnValue();

private:
    Command* replay(std::string const& name, Self const* self, WorldModel const* world, bool turnVariant,
                    float turnValue);

    std::string mCurrentSkillName;
    bool mFinished;
    std::vector<Command*> mCommands;
    float mTurnValue;
    // The target angles of the step being replayed, for the test whether the body has reached them.
    Body mTargetPose;

    static unsigned int mCurrentConfigStepNumber;
};

#endif
