#ifndef VELMOR_TESTS_SKILLS_SKILLFIXTURE_H
#define VELMOR_TESTS_SKILLS_SKILLFIXTURE_H

// Helpers of the skill tests: skill file texts, a temporary data folder, the skill index and the
// one skill database of the test process.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Skills/ConfigReader.h"

namespace skilltest
{

// Text of a skill file. Every step starts from a complete step group (no precision, no rules,
// every limb driven to 0 at speed 1); set() replaces a key, drop() removes it.
class SkillText
{
public:
    SkillText(std::string stepCount, std::string loopStep, int groups);
    SkillText& set(int step, std::string const& key, std::string const& value);
    SkillText& drop(int step, std::string const& key);
    std::string str() const;

private:
    std::string stepCount;
    std::string loopStep;
    std::vector<std::vector<std::pair<std::string, std::string>>> steps;
};

// A fresh folder holding Data/SkillData/; the working directory is the folder while the object lives.
class TempDataDir
{
public:
    TempDataDir();
    ~TempDataDir();
    TempDataDir(TempDataDir const&) = delete;
    TempDataDir& operator=(TempDataDir const&) = delete;

    void writeSkill(std::string const& name, std::string const& text) const;
    std::string const& path() const { return root; }

private:
    std::string root;
    std::string previous;
};

// Sets the skill part of the index "Config_FileAdresses" (registering it when needed); the count
// text defaults to the number of names. Configuration file names go under "ConfigurationDataFileName".
void setSkillIndex(std::vector<std::string> const& names, std::string const& count = "",
                   std::vector<std::string> const& configurationFiles = {});

// The index as it was, put back when the object goes.
class IndexGuard
{
public:
    IndexGuard();
    ~IndexGuard();

private:
    void* saved;
};

// Loads the process's skill database (ConfigReader::instance()) once: the shipped skills and
// the replay fixtures below, from a temporary data folder. Every test that needs the database
// calls this before anything else asks for it; false when the database was made without them.
bool ensureSkillDatabase();

// Names and texts of the replay fixtures in the database.
std::map<std::string, std::string> const& replayFixtures();

// The shipped skill names, as the actions request them.
std::vector<std::string> const& requestedSkillNames();

} // namespace skilltest

#endif
